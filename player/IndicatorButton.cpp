#include "player/IndicatorButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/WaypointIndicator.h"
#include "player/WaypointController.h"

namespace Brenvik {

void IndicatorButton::Init(const engine::Ref<engine::WaypointIndicator>& waypoint) {
  _waypoint = waypoint;
  engine::GameObject& icon = GetGameObject();
  _button = icon.GetComponent<engine::Button>();
  if (!_button) _button = &icon.AddComponent<engine::Button>();
  auto& shadow = icon.AddComponent<engine::Shadow>();
  shadow.effectDistance = glm::vec2(0.0f, SHADOW_OFFSET_Y);
  shadow.effectColor = glm::vec4(0.0f, 0.0f, 0.0f, SHADOW_ALPHA);
  _button->onClick.AddListener(*this, [this] { OnClick(); });
}

void IndicatorButton::OnClick() {
  WaypointController* controller = WaypointController::Instance();
  if (!controller || controller->IsMoving || !_button) return;
  controller->GoToPoint(_waypoint);
  _button->interactable = false;
  // The icon lives on while its display stays on (the zoo's, for one, is never switched by a station),
  // so the button takes taps again once the travel is over.
  StartRoutine(ReleaseAfterTravel());
}

engine::Routine IndicatorButton::ReleaseAfterTravel() {
  co_await engine::WaitWhile{
      [] { return WaypointController::Instance() && WaypointController::Instance()->IsMoving; }};
  if (_button) _button->interactable = true;
}

}  // namespace Brenvik

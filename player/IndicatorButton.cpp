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
  // The button takes taps again once the travel is over. The wait belongs to the travel's controller,
  // not to this icon: the travel ends in a station that hides the icon, and a routine of the icon's
  // own would be dropped with it and leave the button dead for good.
  controller->StartRoutine(ReleaseAfterTravel(_button));
}

engine::Routine IndicatorButton::ReleaseAfterTravel(engine::Ref<engine::Button> button) {
  co_await engine::WaitWhile{
      [] { return WaypointController::Instance() && WaypointController::Instance()->IsMoving; }};
  if (button) button->interactable = true;
}

}  // namespace Brenvik

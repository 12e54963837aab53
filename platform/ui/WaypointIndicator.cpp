#include "platform/ui/WaypointIndicator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Fields.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"

namespace engine {

void WaypointIndicator::VisitFields(FieldVisitor& fields) {
  fields("onScreenSprite", onScreenSprite)("onScreenColor", onScreenColor)(
      "onScreenIconSize", onScreenIconSize)("worldOffset", worldOffset)("offScreenSprite", offScreenSprite)(
      "offScreenColor", offScreenColor)("offScreenIconSize", offScreenIconSize)("edgeMargin", edgeMargin)(
      "canvas", canvas);
}

GameObject* WaypointIndicator::OnScreenIcon() const {
  return _onScreenIcon.Get();
}
GameObject* WaypointIndicator::OffScreenIcon() const {
  return _offScreenIcon.Get();
}

Canvas* WaypointIndicator::TargetCanvas() const {
  if (canvas) return canvas.Get();
  for (Canvas* candidate : GetWorld().ObjectsOfType<Canvas>())
    if (!candidate->IsWorldSpace() && candidate->IsActiveAndEnabled()) return candidate;
  return nullptr;
}

RectTransform& WaypointIndicator::MakeIcon(Canvas& target, const std::string& name, const std::string& sprite,
                                           const glm::vec4& colour, glm::vec2 size) {
  RectTransform* parent = target.GetGameObject().GetComponent<RectTransform>();
  RectTransform& icon = RectTransform::CreateObject(GetWorld(), name, parent);
  icon.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  icon.SetPivot({0.5f, 0.5f});
  icon.SetSizeDelta(size);
  auto& image = icon.GetGameObject().AddComponent<UiImage>();
  image.sprite.path = sprite;
  image.color = colour;
  return icon;
}

bool WaypointIndicator::CreateIcons() {
  Canvas* target = TargetCanvas();
  if (!target) return false;
  const std::string name = GetGameObject().Name();
  RectTransform& onScreen =
      MakeIcon(*target, name + " Indicator", onScreenSprite, onScreenColor, onScreenIconSize);
  RectTransform& offScreen =
      MakeIcon(*target, name + " Off-screen Indicator", offScreenSprite, offScreenColor, offScreenIconSize);
  // The edge icon only shows where to look; it never swallows a press meant for the game.
  offScreen.GetGameObject().GetComponent<UiImage>()->raycastTarget = false;
  offScreen.GetGameObject().SetActive(false);
  _onScreenIcon = &onScreen.GetGameObject();
  _offScreenIcon = &offScreen.GetGameObject();
  onScreenIconCreated.Raise(onScreen.GetGameObject());
  return true;
}

void WaypointIndicator::DestroyIcons() {
  if (_onScreenIcon) GetWorld().Destroy(*_onScreenIcon);
  if (_offScreenIcon) GetWorld().Destroy(*_offScreenIcon);
  _onScreenIcon.Reset();
  _offScreenIcon.Reset();
}

void WaypointIndicator::OnEnable() {
  CreateIcons();
}

void WaypointIndicator::OnDisable() {
  DestroyIcons();
}

void WaypointIndicator::LateUpdate() {
  // The canvas may appear after this component (scene order); make the icons as soon as it exists.
  if (!_onScreenIcon && !_offScreenIcon && !CreateIcons()) return;
  const Camera* camera = Camera::Main(GetWorld());
  Canvas* target = TargetCanvas();
  if (!camera || !target || !_onScreenIcon || !_offScreenIcon) return;

  const float scale = std::max(target->ScaleFactor(), 0.0001f);
  const glm::vec2 canvasSize = glm::vec2(GetWorld().ScreenSize()) / scale;
  const glm::vec3 point = GetTransform().Position() + worldOffset;
  const glm::vec3 screen = camera->WorldToScreenPoint(point);
  const glm::vec2 position = glm::vec2(screen) / scale;
  const bool inFront = screen.z > 0.0f;
  _onScreen = inFront && position.x >= 0.0f && position.y >= 0.0f && position.x <= canvasSize.x &&
              position.y <= canvasSize.y;

  _onScreenIcon->SetActive(_onScreen);
  _offScreenIcon->SetActive(!_onScreen);
  if (_onScreen) {
    _onScreenIcon->GetComponent<RectTransform>()->SetAnchoredPosition(position);
    return;
  }
  // Direction from the screen's centre towards the station, measured in the camera's own axes so that
  // a station behind the camera still points the right way.
  const CameraView view = camera->View();
  const glm::vec3 toPoint = point - view.Position();
  glm::vec2 direction(glm::dot(toPoint, view.Right()), glm::dot(toPoint, view.Up()));
  if (inFront) direction = position - canvasSize * 0.5f;
  if (glm::length(direction) < 0.0001f) direction = {0.0f, -1.0f};
  direction = glm::normalize(direction);
  const glm::vec2 half =
      canvasSize * 0.5f - glm::vec2(edgeMargin) - offScreenIconSize * _offScreenSize * 0.5f;
  const float reach = std::min(std::abs(direction.x) > 0.0001f ? half.x / std::abs(direction.x) : 1e9f,
                               std::abs(direction.y) > 0.0001f ? half.y / std::abs(direction.y) : 1e9f);
  RectTransform& icon = *_offScreenIcon->GetComponent<RectTransform>();
  icon.SetAnchoredPosition(canvasSize * 0.5f + direction * std::max(reach, 0.0f));
  icon.GetTransform().SetLocalScale(glm::vec3(_offScreenSize, _offScreenSize, 1.0f));
  // The icon's up axis points at the station.
  icon.GetTransform().SetLocalEulerAngles(
      {0.0f, 0.0f, glm::degrees(std::atan2(direction.y, direction.x)) - 90.0f});
}

}  // namespace engine

#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace engine {

class Canvas;
class GameObject;
class RectTransform;

// An on-screen marker for a station. While the station is in view an icon follows it on screen; while it
// is out of view (or behind the camera) a separate off-screen icon clings to the screen's edge in its
// direction, turned to point at it. Both icons are UI objects created under a screen-space canvas when
// the component is enabled and destroyed when it is disabled, so switching the display off and on
// creates a new on-screen icon — `onScreenIconCreated` announces each one (the game adds its tap button
// there). The off-screen icon's size is a settable scale of `offScreenIconSize`.
class WaypointIndicator final : public Component {
  ENGINE_COMPONENT(WaypointIndicator)

  std::string onScreenSprite;
  glm::vec4 onScreenColor{1.0f};
  glm::vec2 onScreenIconSize{150.0f, 150.0f};  // canvas units
  glm::vec3 worldOffset{0.0f, 2.5f, 0.0f};     // the icon marks this point above the object
  std::string offScreenSprite;
  glm::vec4 offScreenColor{1.0f};
  glm::vec2 offScreenIconSize{200.0f, 200.0f};  // canvas units at scale 1
  float edgeMargin = 40.0f;                     // canvas units kept between the edge and the icon
  Ref<Canvas> canvas;                           // none: the first screen-space root canvas

  Event<GameObject&> onScreenIconCreated;

  void VisitFields(FieldVisitor& fields) override;

  float OffScreenSize() const { return _offScreenSize; }
  void SetOffScreenSize(float size) { _offScreenSize = size; }
  GameObject* OnScreenIcon() const;
  GameObject* OffScreenIcon() const;
  bool IsOnScreen() const { return _onScreen; }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  Canvas* TargetCanvas() const;
  bool CreateIcons();
  void DestroyIcons();
  RectTransform& MakeIcon(Canvas& target, const std::string& name, const std::string& sprite,
                          const glm::vec4& colour, glm::vec2 size);

  Ref<GameObject> _onScreenIcon;
  Ref<GameObject> _offScreenIcon;
  float _offScreenSize = 0.5f;
  bool _onScreen = false;
};

}  // namespace engine

#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace engine {

class Camera;
class Canvas;
class GameObject;
class RectTransform;

// An on-screen marker for a station. While the station is in view an icon follows it on screen; while it
// is out of view (or behind the camera) a separate off-screen icon clings to the screen's edge in its
// direction, turned to point at it. Both icons are UI objects created under a screen-space canvas when
// the component is enabled and destroyed when it is disabled, so switching the display off and on
// creates a new on-screen icon — `onScreenIconCreated` announces each one (the game adds its tap button
// there). The off-screen icon's size is a settable scale of `offScreenIconSize`.
//
// The off-screen icon is a badge whose pointer turns towards the station, with the on-screen sprite
// upright inside it, so it still says which station it is. On screen, an icon that would cover one of
// the indicators in `stackAfter` steps up above it; each indicator works the stack out from the others'
// positions in the view, so the result does not depend on which one runs first.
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
  glm::vec4 offScreenSymbolColor{1.0f};         // the station's sprite inside the edge badge
  float offScreenSymbolScale = 0.55f;           // its size as a share of the badge's
  Ref<Canvas> canvas;                           // none: the first screen-space root canvas
  // Indicators that keep their place when this one would overlap them (content lists them in order).
  std::vector<Ref<WaypointIndicator>> stackAfter;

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
  // Where the on-screen icon goes this frame (canvas units), stepped above the `stackAfter` icons it
  // would cover; empty when the station is out of view. `depth` bounds a stack that lists itself.
  std::optional<glm::vec2> Placement(const Camera& camera, float scale, glm::vec2 canvasSize,
                                     int depth = 0) const;
  std::optional<glm::vec2> ViewPosition(const Camera& camera, float scale, glm::vec2 canvasSize) const;
  struct EdgePlacement {
    glm::vec2 position;  // canvas units
    float angle;         // degrees about the view axis; 0 points up
  };
  // The edge badge's place, lined up after the off-screen `stackAfter` badges on the same stretch.
  EdgePlacement OffScreenPlacement(const Camera& camera, float scale, glm::vec2 canvasSize,
                                   int depth = 0) const;
  void PlaceOffScreen(const Camera& camera, float scale, glm::vec2 canvasSize);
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

#pragma once

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned rectangle, `min` at the bottom-left, y up.
struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  glm::vec2 Size() const { return max - min; }
  glm::vec2 Center() const { return (min + max) * 0.5f; }
  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  // Edges included, so a point on a shared border hits both neighbours; the topmost one wins.
  bool Contains(glm::vec2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }
  bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }

  friend bool operator==(const UiRect&, const UiRect&) = default;
};

// A ray in world space (or, for screen-space canvases, in pixels with z towards the screen).
struct UiRay {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

}  // namespace engine

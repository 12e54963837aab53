#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/UiDrawList.h"

namespace engine {

struct UiVertex {
  glm::vec3 position{0.0f};
  glm::vec2 uv{0.0f};
};

// The triangles that show a quad command: two for a simple or full image, the kept strip for a
// horizontal or vertical fill, a fan around the centre for a radial fill. Points inside the quad are
// interpolated between its corners, so rotated and scaled quads cut correctly; UVs follow uvRect.
class UiFillGeometry {
 public:
  // Three vertices per triangle, counter-clockwise as seen on screen.
  static std::vector<UiVertex> Triangles(const UiQuadCommand& quad);
};

}  // namespace engine

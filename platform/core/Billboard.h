#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// A camera-facing square: particle systems produce them, the renderer draws them.
struct Billboard {
  glm::vec3 position{0.0f};  // centre, world space
  float size = 1.0f;         // side length in world units
  glm::vec4 colour{1.0f};
};

}  // namespace engine

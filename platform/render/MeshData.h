#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct Vertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec2 uv{0.0f};  // v = 0 at the bottom of the texture
};

// Triangle list in CPU memory. Winding rule: for each triangle (a, b, c), cross(b − a, c − a) points out of
// the surface. In the game's left-handed frame that is clockwise seen from the front, which the renderer
// treats as front-facing.
struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  // Empty, or one RGBA colour per vertex that multiplies the material's colour (merged static geometry).
  std::vector<glm::vec4> colours;
};

}  // namespace engine

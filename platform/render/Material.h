#pragma once

#include "platform/render/Texture.h"

#include <glm/vec4.hpp>

#include <memory>

namespace engine {

enum class Shading {
  Lit,    // directional light + ambient, Lambert with a small highlight
  Unlit,  // colour × texture as it is
};

enum class BlendMode {
  Opaque,
  // Alpha-blended (source alpha, one minus source alpha), no depth write, drawn after the opaque objects
  // from back to front.
  Fade,
};

// A surface drawn procedurally in the shader over the colour, from the world position, so it needs no
// texture and no UVs and runs on across neighbouring boxes: tiles, planks, grass, wall panels, speckle.
enum class SurfacePattern { None, Tiles, Planks, Grass, Panels, Speckle };
inline constexpr int kSurfacePatternCount = 6;

// How a mesh looks. A plain value: the renderer copies it at Submit.
struct Material {
  glm::vec4 colour{1.0f};  // RGBA, multiplied with the texture
  Shading shading = Shading::Lit;
  BlendMode blend = BlendMode::Opaque;
  std::shared_ptr<const Texture> texture{};  // none: colour only
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // offset (x, y) and scale (z, w) of the mesh UVs
  float specular = 0.2f;                     // strength of the highlight, 0 for matte
  float shininess = 32.0f;
  SurfacePattern pattern = SurfacePattern::None;
  float patternScale = 1.0f;  // metres per tile, plank, panel
  bool doubleSided = false;
  // Fade only: lower values draw first, before the back-to-front order (layers of a world-space canvas).
  int sortOrder = 0;
};

}  // namespace engine

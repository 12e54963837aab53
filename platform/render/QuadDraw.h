#pragma once

#include "platform/render/Texture.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>

namespace engine {

// How much of an image is shown, as UI images do it.
enum class ImageFill {
  None,
  Horizontal,  // from the left edge
  Vertical,    // from the bottom edge
  Radial360,   // clockwise from the top, around the centre
};

// One screen-space rectangle. Pixels, origin at the bottom-left of the viewport, y up.
struct QuadDraw {
  glm::vec2 position{0.0f};  // where the pivot lands
  glm::vec2 size{0.0f};
  glm::vec2 pivot{0.5f, 0.5f};               // fraction of the rectangle, (0, 0) bottom-left
  float rotation = 0.0f;                     // degrees, counter-clockwise about the pivot
  glm::vec4 colour{1.0f};                    // multiplied with the texture; alpha blends
  std::shared_ptr<const Texture> texture{};  // none: a solid rectangle
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height in UV units, from the bottom-left
  ImageFill fill = ImageFill::None;
  float fillAmount = 1.0f;  // 0..1
};

}  // namespace engine

#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/render/Image.h"

namespace Brenvik {

// A picture cut from a texture: `rect` is x, y, width, height in the texture's pixels, `pivot` the
// point it is placed by, in fractions of the rectangle.
struct QxSprite {
  std::shared_ptr<const engine::Image> texture;
  glm::vec4 rect{0.0f};
  glm::vec2 pivot{0.5f};
};

class QxSpriteExtensions {
 public:
  // A sprite over the whole of a copy of the sprite's texture (QxTexture2DExtensions::Duplicate), with
  // its pivot in the centre; empty (no texture) for a sprite without one.
  static QxSprite Duplicate(const QxSprite& sprite);
};

}  // namespace Brenvik

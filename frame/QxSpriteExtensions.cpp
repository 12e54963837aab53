/*
 * Copies a sprite together with its pixels; the source's rectangle and pivot are not carried over.
 */
#include "frame/QxSpriteExtensions.h"

#include "frame/QxTexture2DExtensions.h"

namespace Brenvik {

QxSprite QxSpriteExtensions::Duplicate(const QxSprite& sprite) {
  if (!sprite.texture) return {};
  auto copy = std::make_shared<const engine::Image>(QxTexture2DExtensions::Duplicate(*sprite.texture));
  // Measured before the move below empties `copy`.
  const glm::vec4 whole{0.0f, 0.0f, static_cast<float>(copy->Width()), static_cast<float>(copy->Height())};
  return QxSprite{std::move(copy), whole, glm::vec2(0.5f)};
}

}  // namespace Brenvik

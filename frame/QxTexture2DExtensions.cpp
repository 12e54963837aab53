/*
 * Builds a second picture from the source's size and pixels.
 */
#include "frame/QxTexture2DExtensions.h"

namespace Brenvik {

engine::Image QxTexture2DExtensions::Duplicate(const engine::Image& texture) {
  return engine::Image(texture.Width(), texture.Height(), texture.Pixels());
}

}  // namespace Brenvik

#pragma once

#include "platform/render/Image.h"

namespace Brenvik {

// Texture copies in CPU memory.
class QxTexture2DExtensions {
 public:
  // A new picture of the same size with a copy of the pixels; nothing is uploaded to the GPU.
  static engine::Image Duplicate(const engine::Image& texture);
};

}  // namespace Brenvik

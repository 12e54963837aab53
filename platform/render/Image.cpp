/*
 * Stores RGBA8 pixels in one tightly packed buffer and reads and writes them as files through stb.
 * Offset turns a pixel position into a byte index, and At, Set and FlipRows build on it.
 */
#include "platform/render/Image.h"

#include "platform/core/Log.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

struct StbiFree {
  void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

// Widens before multiplying, so large images do not overflow int. At width 10, pixel (3, 2) starts
// at byte (20 + 3) × 4 = 92. Callers check the range first.
std::size_t Offset(int width, int x, int y) {
  return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
}

}  // namespace

// The clamped members are declared before `_pixels`, so they are ready when the buffer is sized.
Image::Image(int width, int height)
    : _width(std::max(width, 0)),
      _height(std::max(height, 0)),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4, 0) {}

Image::Image(int width, int height, std::vector<std::uint8_t> rgba)
    : _width(width), _height(height), _pixels(std::move(rgba)) {
  // Missing bytes are filled with zeros and surplus ones are cut off.
  _pixels.resize(static_cast<std::size_t>(std::max(width, 0)) *
                 static_cast<std::size_t>(std::max(height, 0)) * 4);
}

std::optional<Image> Image::Load(const std::string& path) {
  int width = 0;
  int height = 0;
  int channels = 0;
  // The final 4 asks for RGBA whatever the file holds; `channels` receives the file's own count,
  // so it must not be used for the size.
  std::unique_ptr<stbi_uc, StbiFree> data(stbi_load(path.c_str(), &width, &height, &channels, 4));
  if (!data) {
    LogError("Image: cannot load '" + path +
             "': " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
    return std::nullopt;
  }
  const auto* begin = data.get();
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  return Image(width, height, std::vector<std::uint8_t>(begin, begin + size));
}

bool Image::SavePng(const std::string& path) const {
  if (Empty()) {
    LogError("Image: refusing to write an empty image to '" + path + "'");
    return false;
  }
  if (stbi_write_png(path.c_str(), _width, _height, 4, _pixels.data(), _width * 4) == 0) {
    LogError("Image: cannot write PNG '" + path + "'");
    return false;
  }
  return true;
}

glm::u8vec4 Image::At(int x, int y) const {
  // Reading outside the image gives transparent black, and Set ignores such positions.
  if (x < 0 || y < 0 || x >= _width || y >= _height) return glm::u8vec4(0);
  const std::size_t i = Offset(_width, x, y);
  return {_pixels[i], _pixels[i + 1], _pixels[i + 2], _pixels[i + 3]};
}

void Image::Set(int x, int y, glm::u8vec4 colour) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  const std::size_t i = Offset(_width, x, y);
  for (int c = 0; c < 4; ++c) _pixels[i + static_cast<std::size_t>(c)] = colour[c];
}

void Image::FlipRows() {
  const std::size_t rowBytes = static_cast<std::size_t>(_width) * 4;
  // With five rows, 0 and 4 then 1 and 3 change places and row 2 stays.
  for (int top = 0, bottom = _height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(_pixels.begin() + static_cast<std::ptrdiff_t>(Offset(_width, 0, top)),
                     _pixels.begin() + static_cast<std::ptrdiff_t>(Offset(_width, 0, top) + rowBytes),
                     _pixels.begin() + static_cast<std::ptrdiff_t>(Offset(_width, 0, bottom)));
  }
}

}  // namespace engine

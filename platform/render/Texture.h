#pragma once

#include "platform/render/GlHandle.h"
#include "platform/render/Image.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct TextureOptions {
  bool linearFilter = true;
  bool repeat = false;  // clamp to edge otherwise
  bool mipmaps = false;
};

// An RGBA8 GL texture. Pixels are handed over top row first, as images are stored; the shaders map
// v = 0 to the bottom of the picture, so UV rectangles count from the bottom-left corner.
// Needs a current GL context to create, update and delete.
class Texture {
 public:
  // Each factory returns null with a log line on failure.
  static std::shared_ptr<Texture> FromFile(const std::string& path, const TextureOptions& options = {});
  static std::shared_ptr<Texture> FromImage(const Image& image, const TextureOptions& options = {});
  // `rowBytes` 0 means tightly packed rows (width × 4).
  static std::shared_ptr<Texture> FromPixels(int width, int height, const std::uint8_t* rgba,
                                             int rowBytes = 0, const TextureOptions& options = {});

  // Replaces the whole picture; the size may change.
  void Update(int width, int height, const std::uint8_t* rgba, int rowBytes = 0);

  int Width() const { return _width; }
  int Height() const { return _height; }
  glm::ivec2 Size() const { return {_width, _height}; }
  unsigned int Id() const { return _handle.Get(); }

 private:
  Texture(GlHandle handle, TextureOptions options) : _handle(std::move(handle)), _options(options) {}

  GlHandle _handle;
  TextureOptions _options;
  int _width = 0;
  int _height = 0;
};

}  // namespace engine

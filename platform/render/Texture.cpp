/*
 * Uploads RGBA pixels as a GL texture. FromFile and FromImage lead to FromPixels, which creates
 * the object and leaves the upload to Update; a later Update replaces picture and size in the same
 * GL object.
 */
#include "platform/render/Texture.h"

#include "platform/core/Log.h"

#include <epoxy/gl.h>

namespace engine {

std::shared_ptr<Texture> Texture::FromFile(const std::string& path, const TextureOptions& options) {
  const auto image = Image::Load(path);
  if (!image) return nullptr;
  return FromImage(*image, options);
}

std::shared_ptr<Texture> Texture::FromImage(const Image& image, const TextureOptions& options) {
  return FromPixels(image.Width(), image.Height(), image.Pixels().data(), 0, options);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const std::uint8_t* rgba, int rowBytes,
                                             const TextureOptions& options) {
  // Checked here because Update returns silently on the same input, which would leave a texture
  // without a picture.
  if (width <= 0 || height <= 0 || rgba == nullptr) {
    LogError("Texture: cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
             " texture without pixels");
    return nullptr;
  }
  GlHandle handle = GlHandle::Generate(GlHandle::Kind::Texture);
  if (!handle) {
    LogError("Texture: no current GL context");
    return nullptr;
  }
  std::shared_ptr<Texture> texture(new Texture(std::move(handle), options));
  texture->Update(width, height, rgba, rowBytes);
  return texture;
}

// Bad input keeps the old picture and size. Otherwise the texture stays bound to the active unit
// afterwards.
void Texture::Update(int width, int height, const std::uint8_t* rgba, int rowBytes) {
  if (width <= 0 || height <= 0 || rgba == nullptr) return;
  _width = width;
  _height = height;
  glBindTexture(GL_TEXTURE_2D, _handle.Get());
  // Surfaces (SDL_ttf) pad their rows; the row length in pixels lets GL skip the padding without a copy.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // GL counts the row length in pixels, so rowBytes must be a multiple of 4: 32 bytes at width 5
  // give 8, and GL skips 3 pixels per row.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rowBytes > 0 ? rowBytes / 4 : 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // This setting belongs to the context; left in place, it would skew later uploads.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  const GLint wrap = _options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  const GLint magFilter = _options.linearFilter ? GL_LINEAR : GL_NEAREST;
  GLint minFilter = magFilter;
  if (_options.mipmaps) {
    // The upload fills level 0 alone, so the smaller levels are rebuilt each time. A mipmap filter
    // without them would leave the texture incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    minFilter = _options.linearFilter ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
}

}  // namespace engine

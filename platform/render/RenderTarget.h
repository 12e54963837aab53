#pragma once

#include "platform/render/GlHandle.h"

#include <glm/vec2.hpp>

#include <memory>

namespace engine {

// An offscreen framebuffer (RGBA8 colour and 24-bit depth with stencil) that frames can be drawn into and
// read back from, with no window on screen. Needs a current GL context.
class RenderTarget {
 public:
  // Null with a log line when the size is empty or the framebuffer is incomplete.
  static std::unique_ptr<RenderTarget> Create(glm::ivec2 size);

  void Bind() const;
  glm::ivec2 Size() const { return _size; }

 private:
  RenderTarget() = default;

  GlHandle _framebuffer;
  GlHandle _colour;
  GlHandle _depth;
  glm::ivec2 _size{0};
};

}  // namespace engine

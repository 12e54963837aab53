/*
 * Builds an offscreen framebuffer from two renderbuffers of one size and hands it out only once
 * OpenGL reports it complete. Create tests the size and the context before it makes any GL object,
 * and on a later failure the GlHandle members go away with the half-built target. Bind then
 * directs drawing to it.
 */
#include "platform/render/RenderTarget.h"

#include "platform/core/Log.h"

#include <epoxy/gl.h>

#include <string>

namespace engine {
namespace {

// The new renderbuffer stays bound on return.
GlHandle Storage(GLenum format, glm::ivec2 size) {
  GlHandle buffer = GlHandle::Generate(GlHandle::Kind::Renderbuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, buffer.Get());
  glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
  return buffer;
}

}  // namespace

std::unique_ptr<RenderTarget> RenderTarget::Create(glm::ivec2 size) {
  const std::string sizeText = std::to_string(size.x) + "x" + std::to_string(size.y);
  if (size.x <= 0 || size.y <= 0) {
    LogError("RenderTarget: invalid size " + sizeText);
    return nullptr;
  }
  if (!GlHandle::HasCurrentContext()) {
    LogError("RenderTarget: no current GL context");
    return nullptr;
  }
  std::unique_ptr<RenderTarget> target(new RenderTarget());
  target->_size = size;
  target->_colour = Storage(GL_RGBA8, size);
  target->_depth = Storage(GL_DEPTH24_STENCIL8, size);
  target->_framebuffer = GlHandle::Generate(GlHandle::Kind::Framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, target->_framebuffer.Get());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target->_colour.Get());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            target->_depth.Get());
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // Leaves framebuffer 0 bound on success and failure alike, not the one bound before the call.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    LogError("RenderTarget: framebuffer " + sizeText + " incomplete (status " + std::to_string(status) + ")");
    return nullptr;
  }
  return target;
}

void RenderTarget::Bind() const {
  // Sets no viewport, so the caller must match glViewport to Size().
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer.Get());
}

}  // namespace engine

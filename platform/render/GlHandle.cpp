/*
 * Creates, hands over and deletes OpenGL object names so that each has a single owner. Generate
 * makes the name, a move leaves 0 in the source so it deletes nothing, and Reset picks the delete
 * call by kind. Generate and Reset both check for a current context before calling GL.
 */
#include "platform/render/GlHandle.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <utility>

namespace engine {

bool GlHandle::HasCurrentContext() {
  return SDL_GL_GetCurrentContext() != nullptr;
}

GlHandle::GlHandle(GlHandle&& other) noexcept : _kind(other._kind), _name(std::exchange(other._name, 0u)) {}

GlHandle& GlHandle::operator=(GlHandle&& other) noexcept {
  if (this != &other) {
    // The old name must be deleted while `_kind` still describes it. Without the self-check above,
    // this would delete the very name being assigned.
    Reset();
    _kind = other._kind;
    _name = std::exchange(other._name, 0u);
  }
  return *this;
}

GlHandle GlHandle::Generate(Kind kind) {
  GLuint name = 0;
  // Without a context libepoxy aborts the process; an empty handle lets the caller report it instead.
  if (!HasCurrentContext()) return GlHandle(kind, name);
  switch (kind) {
    case Kind::Buffer:
      glGenBuffers(1, &name);
      break;
    case Kind::VertexArray:
      glGenVertexArrays(1, &name);
      break;
    case Kind::Texture:
      glGenTextures(1, &name);
      break;
    case Kind::Framebuffer:
      glGenFramebuffers(1, &name);
      break;
    case Kind::Renderbuffer:
      glGenRenderbuffers(1, &name);
      break;
    case Kind::Program:
    case Kind::Shader:
      break;
  }
  return GlHandle(kind, name);
}

void GlHandle::Reset() {
  // Cleared before the early return, so a second Reset does nothing and the name is forgotten even
  // when its context is gone.
  const GLuint name = std::exchange(_name, 0u);
  if (name == 0 || !HasCurrentContext()) return;
  switch (_kind) {
    case Kind::Buffer:
      glDeleteBuffers(1, &name);
      break;
    case Kind::VertexArray:
      glDeleteVertexArrays(1, &name);
      break;
    case Kind::Texture:
      glDeleteTextures(1, &name);
      break;
    case Kind::Framebuffer:
      glDeleteFramebuffers(1, &name);
      break;
    case Kind::Renderbuffer:
      glDeleteRenderbuffers(1, &name);
      break;
    case Kind::Program:
      glDeleteProgram(name);
      break;
    case Kind::Shader:
      glDeleteShader(name);
      break;
  }
}

}  // namespace engine

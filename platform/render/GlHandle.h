#pragma once

namespace engine {

// Owns one OpenGL object name and deletes it with the matching glDelete* call. Deletion is skipped when no
// context is current any more: the names died with their context, and calling GL then would abort.
class GlHandle {
 public:
  enum class Kind { Buffer, VertexArray, Texture, Framebuffer, Renderbuffer, Program, Shader };

  GlHandle() = default;
  GlHandle(Kind kind, unsigned int name) : _kind(kind), _name(name) {}
  ~GlHandle() { Reset(); }
  GlHandle(GlHandle&& other) noexcept;
  GlHandle& operator=(GlHandle&& other) noexcept;
  GlHandle(const GlHandle&) = delete;
  GlHandle& operator=(const GlHandle&) = delete;

  // Generates a fresh name of the given kind (not for Program and Shader, which are created by glCreate*).
  // Empty when no GL context is current.
  static GlHandle Generate(Kind kind);
  static bool HasCurrentContext();

  unsigned int Get() const { return _name; }
  explicit operator bool() const { return _name != 0; }
  void Reset();

 private:
  Kind _kind = Kind::Buffer;
  unsigned int _name = 0;
};

}  // namespace engine

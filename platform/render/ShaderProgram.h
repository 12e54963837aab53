#pragma once

#include "platform/render/GlHandle.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A linked GLSL ES 300 program. Needs a current GL context.
class ShaderProgram {
 public:
  // Nothing, with the compiler's log, when a stage fails to compile or the program fails to link.
  static std::optional<ShaderProgram> Build(std::string_view name, std::string_view vertexSource,
                                            std::string_view fragmentSource);

  void Use() const;
  int Uniform(const char* name) const;  // −1 when the uniform is absent or optimised away
  unsigned int Id() const { return _program.Get(); }

 private:
  explicit ShaderProgram(GlHandle program) : _program(std::move(program)) {}

  GlHandle _program;
};

}  // namespace engine

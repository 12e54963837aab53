/*
 * Turns a vertex and a fragment source into a linked GL program. Build runs both stages through
 * Compile, links them and hands out a ShaderProgram only when all of it worked; otherwise it logs
 * why, with the driver's text from InfoLog where there is one, and returns nothing. Use must come
 * before uniforms are set, since glUniform calls act on the program in use.
 */
#include "platform/render/ShaderProgram.h"

#include "platform/core/Log.h"

#include <epoxy/gl.h>

#include <vector>

namespace engine {
namespace {

// The reported length counts the closing NUL and is 0 when there is no log; the buffer then still
// holds one NUL, so the result is an empty string.
std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  if (program) {
    glGetProgramInfoLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
  }
  return text.data();
}

std::optional<GlHandle> Compile(std::string_view name, GLenum stage, std::string_view source) {
  GlHandle shader(GlHandle::Kind::Shader, glCreateShader(stage));
  const char* text = source.data();
  const auto length = static_cast<GLint>(source.size());
  // The view need not end in a NUL, so its length goes along with the pointer.
  glShaderSource(shader.Get(), 1, &text, &length);
  glCompileShader(shader.Get());
  GLint ok = GL_FALSE;
  glGetShaderiv(shader.Get(), GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    LogError("ShaderProgram '" + std::string(name) +
             "': " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
             " stage does not compile: " + InfoLog(shader.Get(), false));
    return std::nullopt;
  }
  return shader;
}

}  // namespace

std::optional<ShaderProgram> ShaderProgram::Build(std::string_view name, std::string_view vertexSource,
                                                  std::string_view fragmentSource) {
  if (!GlHandle::HasCurrentContext()) {
    LogError("ShaderProgram '" + std::string(name) + "': no current GL context");
    return std::nullopt;
  }
  auto vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
  auto fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  // Checked only after both compiles, so one run logs the errors of both stages.
  if (!vertex || !fragment) return std::nullopt;
  GlHandle program(GlHandle::Kind::Program, glCreateProgram());
  glAttachShader(program.Get(), vertex->Get());
  glAttachShader(program.Get(), fragment->Get());
  glLinkProgram(program.Get());
  GLint ok = GL_FALSE;
  glGetProgramiv(program.Get(), GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    LogError("ShaderProgram '" + std::string(name) + "' does not link: " + InfoLog(program.Get(), true));
    return std::nullopt;
  }
  // The linked program keeps its own executable; detaching lets GL free the shader objects once
  // they are deleted.
  glDetachShader(program.Get(), vertex->Get());
  glDetachShader(program.Get(), fragment->Get());
  return ShaderProgram(std::move(program));
}

void ShaderProgram::Use() const {
  glUseProgram(_program.Get());
}

int ShaderProgram::Uniform(const char* name) const {
  return glGetUniformLocation(_program.Get(), name);
}

}  // namespace engine

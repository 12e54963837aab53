/*
 * Renders depth as seen from a directional light, for the mesh shader to test against. Create
 * makes the depth texture, its framebuffer and the program once. Fit then places the light's box
 * and stores its centre, direction, radius and matrix; Covers tests spheres against that box, and
 * Begin uploads the matrix. DrawCaster belongs between Begin and End, because it sets its uniform
 * on the program Begin put in use.
 */
#include "platform/render/ShadowMap.h"

#include <cmath>
#include <string>

#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/render/CameraView.h"
#include "platform/render/Mesh.h"
#include "platform/render/Shaders.h"

namespace engine {
namespace {

// How far towards the light, beyond the box, a caster may stand and still throw its shadow in.
constexpr float kCasterReach = 60.0f;

// Expects a unit direction. Within about 8 degrees of vertical the y axis is nearly parallel to it
// and the cross product would shrink towards zero, so z takes over: straight down gives (1, 0, 0).
// Fit and Covers share this so that their axes agree.
glm::vec3 SideAxis(const glm::vec3& direction) {
  const glm::vec3 up =
      std::abs(direction.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
  return glm::normalize(glm::cross(up, direction));
}

}  // namespace

std::optional<ShadowMap> ShadowMap::Create(int size) {
  auto program = ShaderProgram::Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment);
  if (!program) return std::nullopt;
  GlHandle texture = GlHandle::Generate(GlHandle::Kind::Texture);
  GlHandle framebuffer = GlHandle::Generate(GlHandle::Kind::Framebuffer);
  if (!texture || !framebuffer) return std::nullopt;
  glBindTexture(GL_TEXTURE_2D, texture.Get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  // Linear filtering of a comparison sampler blends the four nearest depth tests: soft edges for free.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Makes a lookup return the result of the depth test instead of the depth, as sampler2DShadow
  // requires.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Get());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture.Get(), 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    LogError("ShadowMap: the depth target is incomplete (status " + std::to_string(status) + "); no shadows");
    return std::nullopt;
  }
  return ShadowMap(size, std::move(texture), std::move(framebuffer), std::move(*program));
}

// The uniforms are looked up in _program, not in the moved-from parameter; this relies on _program
// being declared before them.
ShadowMap::ShadowMap(int size, GlHandle texture, GlHandle framebuffer, ShaderProgram program)
    : _size(size),
      _texture(std::move(texture)),
      _framebuffer(std::move(framebuffer)),
      _program(std::move(program)),
      _modelUniform(_program.Uniform("u_model")),
      _lightUniform(_program.Uniform("u_lightViewProjection")) {}

void ShadowMap::Fit(const CameraView& camera, const glm::vec3& lightDirection, float radius) {
  _direction = glm::normalize(lightDirection);
  _radius = radius;
  const glm::vec3 side = SideAxis(_direction);
  const glm::vec3 up = glm::cross(_direction, side);
  glm::vec3 centre = camera.Position() + camera.Forward() * (radius * 0.6f);
  // One texel in metres: radius 30 and size 2048 give 60 / 2048, about 0.029. Only the two
  // sideways axes are snapped, as moving along the light does not shift the texel grid.
  const float texel = 2.0f * radius / static_cast<float>(_size);
  const float x = std::floor(glm::dot(centre, side) / texel) * texel;
  const float y = std::floor(glm::dot(centre, up) / texel) * texel;
  centre = side * x + up * y + _direction * glm::dot(centre, _direction);
  _centre = centre;
  // With a radius of 30 the eye stands 90 m before the centre, and the far plane at 150 m ends 30
  // m beyond it.
  const glm::vec3 eye = centre - _direction * (radius + kCasterReach);
  const glm::mat4 view = glm::lookAt(eye, centre, up);
  const glm::mat4 projection =
      glm::ortho(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + kCasterReach);
  _lightViewProjection = projection * view;
}

// Tests the sphere's extent along each light axis, so one near a corner may pass without touching
// the box. With _radius 30 and radius 2, sideways offsets up to 32 pass, and along the light -92
// to 32.
bool ShadowMap::Covers(const glm::vec3& centre, float radius) const {
  const glm::vec3 offset = centre - _centre;
  const glm::vec3 side = SideAxis(_direction);
  const glm::vec3 up = glm::cross(_direction, side);
  const float along = glm::dot(offset, _direction);
  return std::abs(glm::dot(offset, side)) <= _radius + radius &&
         std::abs(glm::dot(offset, up)) <= _radius + radius && along <= _radius + radius &&
         along >= -(_radius + kCasterReach) - radius;
}

void ShadowMap::Begin() {
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer.Get());
  glViewport(0, 0, _size, _size);
  // glClear obeys the depth mask, so depth writes must be on before the clear.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  // Both faces: thin boards and open shapes cast too, and winding does not matter from the light.
  glDisable(GL_CULL_FACE);
  // Pushes the stored depth away from the light, more on steep faces, to keep lit surfaces from
  // shadowing themselves.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  _program.Use();
  glUniformMatrix4fv(_lightUniform, 1, GL_FALSE, glm::value_ptr(_lightViewProjection));
}

void ShadowMap::DrawCaster(const Mesh& mesh, const glm::mat4& model) const {
  glUniformMatrix4fv(_modelUniform, 1, GL_FALSE, glm::value_ptr(model));
  mesh.Draw();
}

// Undoes just the offset and the framebuffer; viewport, blending, culling and depth state stay as
// Begin set them, so the next pass has to set its own.
void ShadowMap::End() {
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine

#pragma once

#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/render/GlHandle.h"
#include "platform/render/ShaderProgram.h"

namespace engine {

class CameraView;
class Mesh;

// The directional light's depth map: a square depth texture rendered from the light with an orthographic
// box that follows the camera, read by the mesh shader through a comparison sampler (hardware 2 x 2
// filtering, four taps on top). Internal to the renderer. Needs a current GL context.
class ShadowMap {
 public:
  // Null with a log line when the driver cannot make the depth target or the program.
  static std::optional<ShadowMap> Create(int size);

  // Places the light's box: `radius` metres round a point ahead of the camera, so what the player looks
  // at is covered, moved in whole texels so that shadow edges do not crawl as the camera moves.
  void Fit(const CameraView& camera, const glm::vec3& lightDirection, float radius);
  const glm::mat4& LightViewProjection() const { return _lightViewProjection; }
  // Whether a sphere could throw a shadow into the box.
  bool Covers(const glm::vec3& centre, float radius) const;

  // Binds the depth target and the depth program; draw the casters with DrawCaster, then End.
  void Begin();
  void DrawCaster(const Mesh& mesh, const glm::mat4& model) const;
  void End();
  unsigned int Texture() const { return _texture.Get(); }
  int Size() const { return _size; }

 private:
  ShadowMap(int size, GlHandle texture, GlHandle framebuffer, ShaderProgram program);

  int _size;
  GlHandle _texture;
  GlHandle _framebuffer;
  ShaderProgram _program;
  int _modelUniform;
  int _lightUniform;
  glm::mat4 _lightViewProjection{1.0f};
  glm::vec3 _centre{0.0f};
  glm::vec3 _direction{0.0f, -1.0f, 0.0f};
  float _radius = 1.0f;
};

}  // namespace engine

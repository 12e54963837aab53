#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

// View and projection of a camera in the game's frame: Y up, +X right, +Z forward (left-handed); the camera
// looks along its local +Z. Screen points are in pixels with the origin at the bottom-left of the viewport.
class CameraView {
 public:
  CameraView() : CameraView(glm::mat4(1.0f), 60.0f, 0.3f, 1000.0f, {1.0f, 1.0f}) {}
  // `cameraWorld` is the camera's world matrix (position and rotation; scale is ignored by callers' choice).
  CameraView(const glm::mat4& cameraWorld, float verticalFovDegrees, float nearPlane, float farPlane,
             glm::vec2 viewportSize);

  const glm::mat4& View() const { return _view; }
  const glm::mat4& Projection() const { return _projection; }
  const glm::mat4& ViewProjection() const { return _viewProjection; }
  glm::vec3 Position() const { return glm::vec3(_cameraWorld[3]); }
  glm::vec3 Forward() const;
  glm::vec3 Right() const;
  glm::vec3 Up() const;
  glm::vec2 ViewportSize() const { return _viewport; }
  float VerticalFov() const { return _fovDegrees; }

  // Pixel position (x, y) and distance along the camera's forward axis (z; negative behind the camera).
  glm::vec3 WorldToScreen(const glm::vec3& world) const;
  // Like WorldToScreen with x and y as fractions of the viewport (0..1).
  glm::vec3 WorldToViewport(const glm::vec3& world) const;
  // Ray from the camera position through a pixel.
  Ray ScreenPointToRay(glm::vec2 pixel) const;
  // Distance along forward from the camera to `world`, the sort key for transparent objects.
  float Depth(const glm::vec3& world) const;

 private:
  glm::mat4 _cameraWorld;
  glm::mat4 _view;
  glm::mat4 _projection;
  glm::mat4 _viewProjection;
  glm::vec2 _viewport;
  float _fovDegrees;
};

}  // namespace engine

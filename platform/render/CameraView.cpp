/*
 * Holds one camera's view and projection matrices and maps points through them in both directions.
 * The constructor derives the matrices from pose, lens and viewport size, and the queries only
 * read them. Projecting goes from world to clip space, then to viewport fractions, then to pixels;
 * a ray goes back from a pixel through the inverse matrix.
 */
#include "platform/render/CameraView.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

CameraView::CameraView(const glm::mat4& cameraWorld, float verticalFovDegrees, float nearPlane,
                       float farPlane, glm::vec2 viewportSize)
    : _cameraWorld(cameraWorld),
      _viewport(glm::max(viewportSize, glm::vec2(1.0f))),
      _fovDegrees(verticalFovDegrees) {
  // The camera's local frame looks along +Z; GL's clip space expects a view space that looks along −Z.
  // Mirroring Z turns one into the other (and flips triangle winding, which the renderer accounts for).
  const glm::mat4 flipZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
  _view = flipZ * glm::inverse(cameraWorld);
  const float aspect = _viewport.x / _viewport.y;
  // The projection needs near above 0 and far beyond near: with both given as 0 they become 0.0001
  // and 0.0001001.
  const float nearClamped = std::max(nearPlane, 1e-4f);
  _projection = glm::perspective(glm::radians(verticalFovDegrees), aspect, nearClamped,
                                 std::max(farPlane, nearClamped * 1.001f));
  _viewProjection = _projection * _view;
}

glm::vec3 CameraView::Forward() const {
  // Column 2 is the local Z axis in world space; normalizing removes any scale in the pose.
  return glm::normalize(glm::vec3(_cameraWorld[2]));
}
glm::vec3 CameraView::Right() const {
  return glm::normalize(glm::vec3(_cameraWorld[0]));
}
glm::vec3 CameraView::Up() const {
  return glm::normalize(glm::vec3(_cameraWorld[1]));
}

float CameraView::Depth(const glm::vec3& world) const {
  // View space looks along −Z, so a point 5 units ahead has z = -5 and depth 5.
  return -(_view * glm::vec4(world, 1.0f)).z;
}

glm::vec3 CameraView::WorldToViewport(const glm::vec3& world) const {
  const glm::vec4 clip = _viewProjection * glm::vec4(world, 1.0f);
  // w nears 0 in the camera's own plane, where the division would blow up. Behind the camera w is
  // negative and the point comes out mirrored; the returned depth tells the two apart.
  const float w = std::abs(clip.w) > 1e-7f ? clip.w : 1e-7f;
  const glm::vec2 ndc = glm::vec2(clip) / w;
  return {0.5f * ndc + 0.5f, Depth(world)};
}

glm::vec3 CameraView::WorldToScreen(const glm::vec3& world) const {
  const glm::vec3 viewport = WorldToViewport(world);
  return {glm::vec2(viewport) * _viewport, viewport.z};
}

Ray CameraView::ScreenPointToRay(glm::vec2 pixel) const {
  // Pixel 480 on a 1920 wide viewport gives 2 * 480 / 1920 - 1 = -0.5.
  const glm::vec2 ndc = 2.0f * pixel / _viewport - 1.0f;
  const glm::mat4 inverse = glm::inverse(_viewProjection);
  // Depths -1 and 1 are the near and far planes; the two points on the pixel's line give the ray
  // its direction.
  const glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
  const glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
  const glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
  const glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
  return {Position(), glm::normalize(b - a)};
}

}  // namespace engine

/*
 * Picks the main camera and converts points between world, screen and viewport space. Each
 * projection builds a fresh CameraView from the current pose, lens fields and screen size; nothing
 * is cached, so a changed field counts from the next call. Viewport points on their way to the
 * world are scaled to pixels first and then take the screen path, so both share one unprojection.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Fields.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace engine {
namespace {

glm::vec2 ScreenSizeOf(const World& world) {
  // At least one pixel each way, so that dividing by the size is defined: a 0x0 screen counts as
  // 1x1, with aspect 1.
  return glm::max(glm::vec2(world.ScreenSize()), glm::vec2(1.0f));
}

}  // namespace

void Camera::VisitFields(FieldVisitor& fields) {
  fields("fieldOfView", fieldOfView)("nearClip", nearClip)("farClip", farClip)("clearColor", clearColor);
  fields("depth", depth)("cullingMask", cullingMask);
}

Camera* Camera::Main(const World& world) {
  Camera* first = nullptr;
  for (Camera* camera : world.ObjectsOfType<Camera>()) {
    if (!camera->IsActiveAndEnabled()) continue;
    // A tagged camera wins even when untagged ones come before it, so the loop can stop only here.
    if (camera->GetGameObject().CompareTag("MainCamera")) return camera;
    if (!first) first = camera;
  }
  return first;
}

glm::mat4 Camera::PoseMatrix() const {
  const Transform& transform = GetTransform();
  // The rightmost factor applies first: rotate about the camera's origin, then move. The other
  // order would swing the position around the world origin.
  return glm::translate(glm::mat4(1.0f), transform.Position()) * glm::mat4_cast(transform.Rotation());
}

CameraView Camera::View() const {
  return CameraView(PoseMatrix(), fieldOfView, nearClip, farClip, ScreenSizeOf(GetWorld()));
}

int Camera::PixelWidth() const {
  return static_cast<int>(ScreenSizeOf(GetWorld()).x);
}

int Camera::PixelHeight() const {
  return static_cast<int>(ScreenSizeOf(GetWorld()).y);
}

float Camera::Aspect() const {
  const glm::vec2 size = ScreenSizeOf(GetWorld());
  return size.x / size.y;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return View().WorldToScreen(world);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  return View().WorldToViewport(world);
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  const CameraView view = View();
  const Ray ray = view.ScreenPointToRay(glm::vec2(screen));
  // The ray leaves at an angle to the forward axis; scale it so that it ends at depth z.
  const float alongForward = std::max(glm::dot(ray.direction, view.Forward()), 1e-6f);
  // For a ray 60 degrees off the axis the dot product is 0.5, so z = 10 needs 20 units along the
  // ray.
  return ray.origin + ray.direction * (screen.z / alongForward);
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
  // z is a distance along the forward axis in both spaces, so it passes through unscaled.
  return {glm::vec2(screen) / ScreenSizeOf(GetWorld()), screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
  return {glm::vec2(viewport) * ScreenSizeOf(GetWorld()), viewport.z};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
  return View().ScreenPointToRay(screen);
}

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
  return ScreenPointToRay(viewport * ScreenSizeOf(GetWorld()));
}

TweenHandle Camera::TweenFieldOfView(float degrees, float duration) {
  // Both lambdas hold this camera's address, so the tween must not outlive it; passing *this ties
  // the two together.
  return GetWorld().Tweens().To<float>(
      *this, [this] { return fieldOfView; }, [this](const float& value) { fieldOfView = value; }, degrees,
      duration);
}

}  // namespace engine

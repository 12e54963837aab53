#pragma once

#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Tween.h"
#include "platform/render/CameraView.h"

namespace engine {

// A perspective camera looking along its object's forward axis (+Z). The maths below work from the
// object's world pose (scale ignored) and the world's screen size, so they answer the same in headless
// runs as on screen; the render system keeps the screen size equal to the window's drawable size.
// Screen points are pixels from the bottom-left corner; viewport points are fractions (0..1) of the
// screen; the z of a point is its distance along the camera's forward axis.
class Camera final : public Component {
  ENGINE_COMPONENT(Camera)

  float fieldOfView = 60.0f;  // vertical, degrees; may change at any time (the scope zoom tweens it)
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  glm::vec4 clearColor{0.19f, 0.30f, 0.47f, 1.0f};
  // With several cameras, each renders over the ones of lower depth (equal depths: creation order).
  float depth = 0.0f;
  // Layers (bit n for layer n) whose renderers this camera draws: an overlay camera shows one layer, and
  // a view can leave out what stands in front of its lens.
  std::uint32_t cullingMask = 0xFFFFFFFFu;

  // Content fields: fieldOfView, nearClip, farClip, clearColor, depth, cullingMask.
  bool Draws(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer & 1u) != 0; }
  void VisitFields(FieldVisitor& fields) override;

  // The first active and enabled camera tagged "MainCamera", else the first active and enabled camera,
  // in hierarchy order; nullptr when there is none.
  static Camera* Main(const World& world);

  // View and projection as of now.
  CameraView View() const;
  // The camera's world pose without scale.
  glm::mat4 PoseMatrix() const;
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;

  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  // The world point at viewport (x, y), z units along the forward axis.
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
  // From the camera's position through a pixel / a viewport point ((0.5, 0.5) is the centre).
  Ray ScreenPointToRay(glm::vec2 screen) const;
  Ray ViewportPointToRay(glm::vec2 viewport) const;

  // Tweens fieldOfView to `degrees`; the tween belongs to this camera.
  TweenHandle TweenFieldOfView(float degrees, float duration);
};

}  // namespace engine

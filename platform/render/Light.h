#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace engine {

// A directional light, like the sun: it shines along its object's forward axis, everywhere at once.
// The render system lights the scene with the first active one and its ambient colour.
class Light final : public Component {
  ENGINE_COMPONENT(Light)

  glm::vec4 color{1.0f};
  float intensity = 1.0f;
  // What surfaces facing away from the light still receive.
  glm::vec4 ambientColor{0.25f, 0.25f, 0.25f, 1.0f};
  // Shadows from a depth map covering `shadowDistance` metres round what the camera looks at; a shadow
  // takes `shadowStrength` of the light's share away (0 none, 1 all of it).
  bool shadows = false;
  float shadowDistance = 30.0f;
  float shadowStrength = 0.7f;

  // Content fields: color, intensity, ambientColor, shadows, shadowDistance, shadowStrength.
  void VisitFields(FieldVisitor& fields) override;

  // The first active and enabled light in hierarchy order, or nullptr.
  static Light* Main(const World& world);

  // Where the light travels (towards the lit surfaces), unit length.
  glm::vec3 Direction() const;
};

}  // namespace engine

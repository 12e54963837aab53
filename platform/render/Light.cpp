/*
 * Exposes the light's settings to a field visitor, picks the first active light the world lists,
 * and takes the light's direction from its object's transform.
 */
#include "platform/render/Light.h"

#include "platform/core/Fields.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace engine {

void Light::VisitFields(FieldVisitor& fields) {
  fields("color", color)("intensity", intensity)("ambientColor", ambientColor);
  fields("shadows", shadows)("shadowDistance", shadowDistance)("shadowStrength", shadowStrength);
}

Light* Light::Main(const World& world) {
  for (Light* light : world.ObjectsOfType<Light>())
    if (light->IsActiveAndEnabled()) return light;
  return nullptr;
}

glm::vec3 Light::Direction() const {
  return GetTransform().Forward();
}

}  // namespace engine

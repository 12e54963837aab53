/*
 * Gives Collider a sphere shape, built from the current center and radius on each Shape() call.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
  ENGINE_COMPONENT(SphereCollider)

  float radius = 0.5f;

  void VisitFields(FieldVisitor& fields) override;
  ColliderShape Shape() const override { return ColliderShape::Sphere(center, radius); }
  void SetRadius(float newRadius);
};

}  // namespace engine

#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// Stands along its object's Y axis; `height` is the full height, caps included.
class CapsuleCollider final : public Collider {
  ENGINE_COMPONENT(CapsuleCollider)

  float radius = 0.5f;
  float height = 2.0f;

  void VisitFields(FieldVisitor& fields) override;
  ColliderShape Shape() const override { return ColliderShape::Capsule(center, radius, height); }
  void SetSize(float newRadius, float newHeight);
};

}  // namespace engine

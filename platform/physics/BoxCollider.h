/*
 * A box collider with full edge lengths in `size`, before object scale; SetSize also tells physics
 * about a change.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
  ENGINE_COMPONENT(BoxCollider)

  glm::vec3 size{1.0f};

  void VisitFields(FieldVisitor& fields) override;
  ColliderShape Shape() const override { return ColliderShape::Box(center, size); }
  void SetSize(const glm::vec3& newSize);
};

}  // namespace engine

/*
 * Registers the size after the base fields; SetSize stores it before ShapeChanged reads it through
 * Shape().
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Fields.h"

namespace engine {

void BoxCollider::VisitFields(FieldVisitor& fields) {
  Collider::VisitFields(fields);
  fields("size", size);
}

void BoxCollider::SetSize(const glm::vec3& newSize) {
  size = newSize;
  ShapeChanged();
}

}  // namespace engine

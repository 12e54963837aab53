/*
 * Registers radius and height after the base fields; SetSize stores both before ShapeChanged, so
 * one update carries them.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/Fields.h"

namespace engine {

void CapsuleCollider::VisitFields(FieldVisitor& fields) {
  Collider::VisitFields(fields);
  fields("radius", radius)("height", height);
}

void CapsuleCollider::SetSize(float newRadius, float newHeight) {
  radius = newRadius;
  height = newHeight;
  ShapeChanged();
}

}  // namespace engine

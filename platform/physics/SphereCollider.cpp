/*
 * Lists the radius after the shared Collider fields and reports each radius set through SetRadius
 * with ShapeChanged().
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/Fields.h"

namespace engine {

void SphereCollider::VisitFields(FieldVisitor& fields) {
  Collider::VisitFields(fields);
  fields("radius", radius);
}

void SphereCollider::SetRadius(float newRadius) {
  radius = newRadius;
  ShapeChanged();
}

}  // namespace engine

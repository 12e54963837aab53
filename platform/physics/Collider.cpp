/*
 * Passes a collider's state to the physics world, reached through its world's PhysicsSystem. The
 * setters write the field first and send it only if there is a system and the handle is set;
 * otherwise the value just stays in the component. Disabling switches the physics collider off but
 * keeps its handle, while destruction removes it.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"

namespace engine {

void Collider::VisitFields(FieldVisitor& fields) {
  fields("isTrigger", isTrigger)("center", center);
}

PhysicsSystem* Collider::System() const {
  return PhysicsSystem::Of(GetWorld());
}

void Collider::OnEnable() {
  PhysicsSystem* system = System();
  if (!system) {
    LogWarning("collider on '" + GetGameObject().Name() + "' has no physics: the world has no PhysicsSystem");
    return;
  }
  system->Add(*this);
}

void Collider::OnDisable() {
  if (PhysicsSystem* system = System(); system && !_handle.IsNull())
    system->GetPhysicsWorld().SetColliderEnabled(_handle, false);
}

void Collider::OnDestroy() {
  if (PhysicsSystem* system = System(); system && !_handle.IsNull()) system->Remove(*this);
}

void Collider::SetTrigger(bool trigger) {
  isTrigger = trigger;
  if (PhysicsSystem* system = System(); system && !_handle.IsNull())
    system->GetPhysicsWorld().SetColliderTrigger(_handle, trigger);
}

void Collider::SetCenter(const glm::vec3& newCenter) {
  center = newCenter;
  ShapeChanged();
}

// Shape() is virtual, so the subclass's current dimensions and the centre go out together.
void Collider::ShapeChanged() {
  if (PhysicsSystem* system = System(); system && !_handle.IsNull())
    system->GetPhysicsWorld().SetColliderShape(_handle, Shape());
}

}  // namespace engine

/*
 * Connects a component's settings to a body kept by the world's PhysicsSystem. Enabling hands the
 * component to the system, disabling or destroying takes it out again, and in between the
 * velocity, force and sleep calls are forwarded to the physics world under _handle. The system is
 * looked up afresh on each call, so when the world has none the getters answer zero or false and
 * the forwarding calls reach no body.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"

namespace engine {

void Rigidbody::VisitFields(FieldVisitor& fields) {
  fields("mass", mass)("drag", drag)("angularDrag", angularDrag)("useGravity", useGravity)(
      "isKinematic", isKinematic)("freezeRotation", freezeRotation);
}

PhysicsSystem* Rigidbody::System() const {
  return PhysicsSystem::Of(GetWorld());
}

BodyDesc Rigidbody::Description() const {
  BodyDesc desc;
  desc.pose = {GetTransform().Position(), GetTransform().Rotation()};
  desc.mass = mass;
  desc.isKinematic = isKinematic;
  desc.useGravity = useGravity;
  desc.drag = drag;
  desc.angularDrag = angularDrag;
  // One flag covers all three axes: true becomes (true, true, true), so freezing a single axis
  // cannot be expressed here.
  desc.freezeRotation = glm::bvec3(freezeRotation);
  desc.userData = InstanceId();
  return desc;
}

void Rigidbody::OnEnable() {
  PhysicsSystem* system = System();
  if (!system) {
    LogWarning("rigidbody on '" + GetGameObject().Name() +
               "' has no physics: the world has no PhysicsSystem");
    return;
  }
  system->Add(*this);
}

void Rigidbody::OnDisable() {
  // A null handle means there is no body to remove, for example because OnEnable found no system.
  if (PhysicsSystem* system = System(); system && !_handle.IsNull()) system->Remove(*this);
}

void Rigidbody::OnDestroy() {
  // The same guard lets this follow OnDisable: a handle that is null by then makes it do nothing.
  if (PhysicsSystem* system = System(); system && !_handle.IsNull()) system->Remove(*this);
}

glm::vec3 Rigidbody::Velocity() const {
  PhysicsSystem* system = System();
  return system ? system->GetPhysicsWorld().GetVelocity(_handle) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
  if (PhysicsSystem* system = System()) system->GetPhysicsWorld().SetVelocity(_handle, velocity);
}

glm::vec3 Rigidbody::AngularVelocity() const {
  PhysicsSystem* system = System();
  return system ? system->GetPhysicsWorld().GetAngularVelocity(_handle) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
  if (PhysicsSystem* system = System()) system->GetPhysicsWorld().SetAngularVelocity(_handle, velocity);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (PhysicsSystem* system = System()) system->GetPhysicsWorld().AddForce(_handle, force, mode);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (PhysicsSystem* system = System()) system->GetPhysicsWorld().AddTorque(_handle, torque, mode);
}

void Rigidbody::SetKinematic(bool kinematic) {
  // The field changes even when there is no system, so a body described later by Description()
  // starts with this value.
  isKinematic = kinematic;
  if (PhysicsSystem* system = System()) system->GetPhysicsWorld().SetKinematic(_handle, kinematic);
}

void Rigidbody::SetUseGravity(bool gravity) {
  useGravity = gravity;
  if (PhysicsSystem* system = System()) system->GetPhysicsWorld().SetUseGravity(_handle, gravity);
}

void Rigidbody::SetFreezeRotation(bool frozen) {
  freezeRotation = frozen;
  if (PhysicsSystem* system = System())
    system->GetPhysicsWorld().SetFreezeRotation(_handle, glm::bvec3(frozen));
}

bool Rigidbody::IsSleeping() const {
  PhysicsSystem* system = System();
  return system && system->GetPhysicsWorld().IsSleeping(_handle);
}

void Rigidbody::WakeUp() {
  if (PhysicsSystem* system = System()) system->GetPhysicsWorld().WakeUp(_handle);
}

}  // namespace engine

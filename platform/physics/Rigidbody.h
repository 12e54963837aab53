#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace engine {

class PhysicsSystem;

// Puts its object under the physics simulation. Dynamic bodies move by velocity, forces and gravity and
// write their pose back into the transform after every fixed step; setting the transform teleports them.
// Kinematic bodies follow their transform (tweens move them) and push what they meet.
class Rigidbody final : public Component {
  ENGINE_COMPONENT(Rigidbody)

  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  // Rotation frozen on all axes: the object turns only when code sets its rotation (walking creatures).
  bool freezeRotation = false;

  void VisitFields(FieldVisitor& fields) override;

  glm::vec3 Velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  glm::vec3 AngularVelocity() const;
  void SetAngularVelocity(const glm::vec3& velocity);
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Impulse);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Impulse);
  void SetKinematic(bool kinematic);
  void SetUseGravity(bool gravity);
  void SetFreezeRotation(bool frozen);
  bool IsSleeping() const;
  void WakeUp();
  BodyHandle Handle() const { return _handle; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsSystem;

  PhysicsSystem* System() const;
  BodyDesc Description() const;

  BodyHandle _handle;
  glm::vec3 _syncedPosition{0.0f};
  glm::quat _syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  std::uint32_t _syncedChange = 0;  // the transform's ChangeCount when last synced
  bool _syncedOnce = false;
};

}  // namespace engine

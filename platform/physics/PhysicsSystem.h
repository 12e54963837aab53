#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/core/WorldSystem.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class TypeRegistry;
class World;

struct PhysicsHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
};

// Runs the physics world inside the frame. Each fixed step, after the components' FixedUpdate:
//   1. colliders and kinematic bodies whose transforms moved are moved to match; dynamic bodies whose
//      transform was set by code are teleported there;
//   2. one simulation step;
//   3. dynamic bodies write their new poses into their transforms;
//   4. trigger leaves, then enters, are delivered: to the enabled components of the trigger's object
//      (with the other collider), and of the other object (with the trigger) unless that is a trigger
//      too, in which case it gets its own event; also to a Rigidbody's object when the collider sits
//      on a child of it. A contact with a destroyed collider is not reported.
// Queries first bring the physics world up to date with every transform, so they see objects where the
// game put them this frame, not where they were at the last fixed step.
class PhysicsSystem final : public WorldSystem {
 public:
  explicit PhysicsSystem(const PhysicsSettings& settings = {});
  ~PhysicsSystem() override;

  static PhysicsSystem* Of(World& world);

  PhysicsWorld& GetPhysicsWorld() { return _physics; }
  // Whether queries that do not say see trigger volumes (as in common engines, they do).
  bool queriesHitTriggers = true;

  void FixedStep(World& world, float step) override;

  std::optional<PhysicsHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                    float maxDistance = 1000.0f, LayerMask mask = kAllLayers);
  std::optional<PhysicsHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    LayerMask mask, bool hitTriggers);
  // First collider a sphere of `radius` meets when swept from `origin` along `direction`; `distance` is
  // how far its centre got. Colliders the sphere starts in are not hit. Never hits trigger volumes.
  std::optional<PhysicsHit> SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                       float maxDistance, LayerMask mask = kAllLayers);
  // Colliders touching the sphere, in creation order.
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, LayerMask mask = kAllLayers);
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                       bool hitTriggers);
  // The same into `found` (cleared first): a caller that asks every few frames keeps its list.
  void OverlapSphere(const glm::vec3& center, float radius, LayerMask mask, bool hitTriggers,
                     std::vector<Collider*>& found);

  // Called by the components.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void ReattachColliders(Rigidbody& body);

 private:
  Collider* FindCollider(std::uint64_t userData) const;
  Rigidbody* FindBody(std::uint64_t userData) const;
  void AttachToBody(Collider& collider);
  void SyncBeforeStep();
  void ApplyMovedBodies(const StepResult& result);
  void DeliverTriggers(const StepResult& result);
  void Deliver(GameObject& object, Collider& other, TriggerEventKind kind);

  PhysicsWorld _physics;
  std::vector<OverlapHit> _overlapHits;  // reused by every sphere query
  std::unordered_map<std::uint64_t, Ref<Collider>> _colliders;
  std::unordered_map<std::uint64_t, Ref<Rigidbody>> _bodies;
  std::vector<Ref<Collider>> _colliderOrder;
  std::vector<Ref<Rigidbody>> _bodyOrder;
  StepResult _delivering;  // this step's events while they are delivered
};

void RegisterPhysicsComponents(TypeRegistry& types);

}  // namespace engine

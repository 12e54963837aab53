#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/SlotMap.h"

class btBroadphaseInterface;
class btCollisionObject;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
class btTransform;

namespace engine {

struct BodyRecord;
struct ColliderRecord;
struct ObjectPart;
class PairFilter;
class TriggerTracker;

// Rigid bodies, colliders, triggers and queries on Bullet (float build). Knows nothing about scene
// objects: callers identify their objects through the handles and a user-data number they choose.
//
// - Colliders without a body are static; the caller may still move them (doors, station volumes).
//   A body owns one or more colliders, placed relative to the body.
// - Step(dt) runs exactly one simulation step and returns what happened (trigger enters and leaves,
//   moved bodies) as arrays; nothing calls back into the caller during a step or a query.
// - Triggers report a contact only when at least one of the two colliders belongs to a rigid body
//   (kinematic included); a static trigger ignores static colliders. Two triggers touching report it
//   to both. Contacts are exact to one step: "touching" means a real shape contact (distance <= 0)
//   after the step, not an AABB overlap.
// - Layers 0..31 are filtered by this class itself (Bullet's int groups cannot hold 32 game layers):
//   a 32x32 layer matrix decides which layers collide and which layers a trigger sees, and queries
//   take a 32-bit layer mask.
// - Calls on a handle whose object is gone are ignored; getters then return defaults.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(const PhysicsSettings& settings = {});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // ---- Bodies
  BodyHandle CreateBody(const BodyDesc& desc);
  // The body's colliders stay, as static colliders at their current world pose.
  void DestroyBody(BodyHandle body);
  bool IsValid(BodyHandle body) const;
  // A disabled body leaves the world together with its colliders and keeps its pose and velocity.
  void SetBodyEnabled(BodyHandle body, bool enabled);
  bool IsBodyEnabled(BodyHandle body) const;

  Pose GetBodyPose(BodyHandle body) const;
  // Teleports the body: no velocity results from the jump, kinematic bodies included.
  void SetBodyPose(BodyHandle body, const Pose& pose);
  // Kinematic bodies: reach `pose` during the next step, moving with the velocity that implies, so they
  // push dynamic bodies instead of jumping into them. Dynamic bodies: same as SetBodyPose.
  void MoveKinematic(BodyHandle body, const Pose& pose);

  glm::vec3 GetVelocity(BodyHandle body) const;
  void SetVelocity(BodyHandle body, const glm::vec3& velocity);  // ignored on kinematic bodies
  glm::vec3 GetAngularVelocity(BodyHandle body) const;           // radians per second, world axes
  void SetAngularVelocity(BodyHandle body, const glm::vec3& angularVelocity);
  void AddForce(BodyHandle body, const glm::vec3& force, ForceMode mode);
  void AddTorque(BodyHandle body, const glm::vec3& torque, ForceMode mode);

  void SetKinematic(BodyHandle body, bool isKinematic);  // clears both velocities
  bool IsKinematic(BodyHandle body) const;
  void SetUseGravity(BodyHandle body, bool useGravity);
  void SetMass(BodyHandle body, float mass);
  void SetDrag(BodyHandle body, float drag, float angularDrag);
  void SetFreezeRotation(BodyHandle body, glm::bvec3 frozen);
  void SetFreezePosition(BodyHandle body, glm::bvec3 frozen);
  bool IsSleeping(BodyHandle body) const;
  void WakeUp(BodyHandle body);
  void SetBodyUserData(BodyHandle body, uint64_t userData);
  uint64_t GetBodyUserData(BodyHandle body) const;

  // ---- Colliders
  ColliderHandle CreateCollider(const ColliderDesc& desc);
  // A trigger contact in progress ends with a leave at the next step.
  void DestroyCollider(ColliderHandle collider);
  bool IsValid(ColliderHandle collider) const;
  // Disabled colliders leave the world: trigger contacts end with a leave and start again with an
  // enter when the collider is enabled again while still overlapping.
  void SetColliderEnabled(ColliderHandle collider, bool enabled);
  bool IsColliderEnabled(ColliderHandle collider) const;
  // World pose for a collider without a body, pose relative to its body otherwise. Moving a static or
  // trigger collider is cheap; changing a body collider's pose or any collider's scale rebuilds shapes,
  // so call it when they change rather than every frame.
  void SetColliderPose(ColliderHandle collider, const Pose& pose, const glm::vec3& scale);
  // The pose of the collider's object in the world (shape centre not applied).
  Pose GetColliderWorldPose(ColliderHandle collider) const;
  void SetColliderShape(ColliderHandle collider, const ColliderShape& shape);
  // Moves the collider onto `body` at `pose` relative to it, or, with a null body, makes it static at
  // the world pose `pose`.
  void SetColliderBody(ColliderHandle collider, BodyHandle body, const Pose& pose);
  BodyHandle GetColliderBody(ColliderHandle collider) const;
  void SetColliderTrigger(ColliderHandle collider, bool isTrigger);
  void SetColliderLayer(ColliderHandle collider, int layer);
  int GetColliderLayer(ColliderHandle collider) const;
  void SetColliderUserData(ColliderHandle collider, uint64_t userData);
  uint64_t GetColliderUserData(ColliderHandle collider) const;

  // ---- Layers. All pairs collide by default. Meant for set-up: a change re-registers every object.
  void SetLayersCollide(int layerA, int layerB, bool collide);
  bool LayersCollide(int layerA, int layerB) const;

  // ---- Simulation and queries
  // One simulation step of `dt` seconds. The result stays valid until the next Step.
  const StepResult& Step(float dt);
  // Closest hit along the ray; rays starting inside a collider do not hit it. Distances beyond
  // 100 km are clamped.
  std::optional<RaycastHit> Raycast(const RayQuery& query) const;
  // First hit of a sphere swept along a ray: `distance` is how far its centre travelled until it touched,
  // `point` the contact. A sphere that starts touching a collider does not hit it (as with rays).
  std::optional<RaycastHit> SphereCast(const SphereCastQuery& query) const;
  // Colliders touching the sphere, in creation order.
  std::vector<OverlapHit> OverlapSphere(const SphereQuery& query) const;
  // The same into `hits` (cleared first), so a caller that keeps the list allocates nothing once warm.
  void OverlapSphere(const SphereQuery& query, std::vector<OverlapHit>& hits) const;

 private:
  friend class BulletReplica;  // copies the Bullet world for measurements

  BodyRecord* Find(BodyHandle body) const;
  ColliderRecord* Find(ColliderHandle collider) const;
  ColliderHandle HandleOf(const ColliderRecord& collider) const;
  BodyHandle HandleOf(const BodyRecord& body) const;

  void RefreshCollider(ColliderRecord& collider);
  void SetObjectInWorld(ColliderRecord& collider, bool inWorld);
  void WakeBodiesAround(const ColliderRecord& collider);
  bool IsLive(const ColliderRecord& collider) const;
  btTransform LocalTransform(const ColliderRecord& collider) const;
  btTransform WorldTransform(const ColliderRecord& collider) const;

  void RebuildBody(BodyRecord& body);
  void ApplyMassProperties(BodyRecord& body);
  void ApplyGravity(BodyRecord& body);
  void ApplyDamping(BodyRecord& body);
  void AddBody(BodyRecord& body);
  void RemoveBody(BodyRecord& body);
  btTransform BodyOrigin(const BodyRecord& body) const;
  void PlaceBody(BodyRecord& body, const btTransform& origin, bool teleport);
  void SyncTriggers(BodyRecord& body);

  void CollectMovedBodies();
  void ScanTriggers();
  void CollectBodyObjects();
  void ReregisterAll();

  PhysicsSettings _settings;
  std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
  std::unique_ptr<btCollisionDispatcher> _dispatcher;
  std::unique_ptr<btBroadphaseInterface> _broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
  std::unique_ptr<PairFilter> _filter;
  std::unique_ptr<btDiscreteDynamicsWorld> _world;
  std::unique_ptr<TriggerTracker> _triggers;
  SlotMap<ColliderRecord> _colliders;
  SlotMap<BodyRecord> _bodies;
  std::vector<uint32_t> _bodyOrder;  // live body slots in creation order
  uint64_t _nextSerial = 1;
  float _dampingStep = 0.02f;  // the step the bodies' Bullet damping was converted for
  StepResult _result;
  // Reused by every trigger scan, so a step allocates nothing once they have grown.
  std::vector<const btCollisionObject*> _scanCandidates;
  std::vector<const ObjectPart*> _scanTouching;
  std::vector<const btCollisionObject*> _bodyObjects;  // the Bullet objects of the bodies, for the scan
  // Reused by every sphere query: the zoo's dinosaurs look for chickens every brain tick, and a query
  // that finds only fences must not allocate.
  mutable std::vector<const btCollisionObject*> _queryCandidates;
  mutable std::vector<const ObjectPart*> _queryTouching;
  mutable std::vector<const ColliderRecord*> _queryFound;
};

}  // namespace engine

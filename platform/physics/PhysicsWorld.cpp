/*
 * Wraps a Bullet world behind handles to body and collider records, which are the truth that the
 * Bullet objects are rebuilt from. A solid collider on a body has no Bullet object of its own and
 * becomes part of the body's shape; triggers and static colliders each own one. Most setters
 * change the record, then call RefreshCollider or RebuildBody, which take the object out of the
 * world, change it and put it back. Step simulates, collects moved bodies with fresh boxes and
 * then scans triggers, in that order. Queries translate Bullet's hits back into handles and user
 * data.
 */
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/ColliderGeometry.h"
#include "platform/physics/PairFilter.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/RayCollector.h"
#include "platform/physics/ShapeProbe.h"
#include "platform/physics/SweepCollector.h"
#include "platform/physics/TriggerTracker.h"

namespace engine {
namespace {

// Longer queries are cut to this, which also turns an infinite distance into a finite end point.
constexpr float kMaxRayDistance = 100000.0f;
// A query with radius zero is run with a sphere of this size instead.
constexpr float kMinQueryRadius = 0.001f;
// Up to this many bodies, triggers test the bodies' boxes one by one (see ScanTriggers).
constexpr std::size_t kFewBodies = 64;

// Builds the per-axis multiplier Bullet applies to impulses: freezing Y gives (1,0,1).
btVector3 AxisFactor(const glm::bvec3& frozen) {
  return {frozen.x ? 0.0f : 1.0f, frozen.y ? 0.0f : 1.0f, frozen.z ? 0.0f : 1.0f};
}

// Bullet damps with v *= (1 - d)^dt; the game's drag law is v *= 1 / (1 + drag * dt) per step.
float BulletDamping(float drag, float dt) {
  // Written as a negation so that NaN ends up here as well.
  if (!(drag > 0.0f)) return 0.0f;
  // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. With drag 1 and dt 0.02, d is 1 - 1.02^-50,
  // about 0.63, and one step then multiplies the velocity by 0.37^0.02, about 0.98, which is 1 /
  // 1.02. dt must be above zero.
  return 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
}

// The range matters because LayerBit shifts by this number, and a shift by 32 or more, or by a
// negative count, is undefined.
int CheckedLayer(int layer) {
  if (layer >= 0 && layer < kLayerCount) return layer;
  LogWarning("[Physics] layer " + std::to_string(layer) + " is outside 0..31; using layer 0");
  return 0;
}

// Bullet takes mass zero for a static body, so zero is replaced along with negative, infinite and
// NaN values.
float CheckedMass(float mass) {
  if (std::isfinite(mass) && mass > 0.0f) return mass;
  LogWarning("[Physics] body mass must be positive; using 1");
  return 1.0f;
}

// One bad component replaces all three: (2, NaN, 2) becomes (1, 1, 1). A stored NaN would also
// never compare equal, so SetColliderPose would rebuild the shape on each call.
glm::vec3 CheckedScale(const glm::vec3& scale) {
  if (std::isfinite(scale.x) && std::isfinite(scale.y) && std::isfinite(scale.z)) return scale;
  LogWarning("[Physics] collider scale is not finite; using 1");
  return glm::vec3(1.0f);
}

bool IsIdentity(const glm::quat& rotation) {
  // w is the cosine of half the angle, so this accepts turns of up to about 0.16 degrees. The
  // absolute value is needed because q and -q are the same rotation.
  return std::abs(rotation.w) >= 1.0f - 1e-6f;
}

bool SamePose(const Pose& a, const Pose& b) {
  return a.position == b.position && a.rotation == b.rotation;
}

}  // namespace

// ---- Construction

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : _settings(settings),
      _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _filter(std::make_unique<PairFilter>()),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get())),
      _triggers(std::make_unique<TriggerTracker>()) {
  _world->setGravity(ToBullet(settings.gravity));
  // Installed while the world is still empty, so no pair can appear without being put to the
  // filter.
  _world->getPairCache()->setOverlapFilterCallback(_filter.get());
  // Static colliders only move through this class, which refreshes their boxes itself; letting Bullet
  // refresh every box every step would cost a pass over the whole level.
  _world->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
  // Bullet's world dereferences every object still registered when it is destroyed.
  for (uint32_t i = 0; i < _bodies.Capacity(); ++i) {
    if (BodyRecord* body = _bodies.At(i)) RemoveBody(*body);
  }
  for (uint32_t i = 0; i < _colliders.Capacity(); ++i) {
    if (ColliderRecord* collider = _colliders.At(i)) SetObjectInWorld(*collider, false);
  }
  // The records own the Bullet objects, so they may go only after the world has let go of those
  // objects.
  _bodies.Clear();
  _colliders.Clear();
}

// The generation tells the current owner of a slot from an earlier one, so a stale handle yields
// null.
BodyRecord* PhysicsWorld::Find(BodyHandle body) const {
  return _bodies.Find(body.index, body.generation);
}

ColliderRecord* PhysicsWorld::Find(ColliderHandle collider) const {
  return _colliders.Find(collider.index, collider.generation);
}

ColliderHandle PhysicsWorld::HandleOf(const ColliderRecord& collider) const {
  return {collider.slot, _colliders.GenerationAt(collider.slot)};
}

BodyHandle PhysicsWorld::HandleOf(const BodyRecord& body) const {
  return {body.slot, _bodies.GenerationAt(body.slot)};
}

// ---- Bodies

BodyHandle PhysicsWorld::CreateBody(const BodyDesc& desc) {
  auto record = std::make_unique<BodyRecord>();
  BodyRecord& b = *record;
  b.mass = CheckedMass(desc.mass);
  b.isKinematic = desc.isKinematic;
  b.useGravity = desc.useGravity;
  b.drag = std::max(desc.drag, 0.0f);
  b.angularDrag = std::max(desc.angularDrag, 0.0f);
  b.freezeRotation = desc.freezeRotation;
  b.freezePosition = desc.freezePosition;
  b.enabled = desc.enabled;
  b.userData = desc.userData;
  // Bodies and colliders draw from one rising counter. Slots can be reused, so it is the serial,
  // not the slot, that tells creation order.
  b.serial = _nextSerial++;
  // There is no motion state, since poses are read directly from the body, and no shape yet;
  // RebuildBody below supplies one.
  b.body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(b.mass, nullptr, nullptr));
  // Bullet keeps this raw pointer, so the record must not change its address; it lives on the heap
  // and only its owner is moved.
  b.body->setUserPointer(&b.info);
  // RebuildBody reads this pose back and restores it after choosing the shape.
  b.body->setWorldTransform(ToBullet(desc.pose));

  const auto id = _bodies.Insert(std::move(record));
  b.slot = id.index;
  b.info.body = id.index;
  _bodyOrder.push_back(id.index);
  RebuildBody(b);
  return {id.index, id.generation};
}

void PhysicsWorld::DestroyBody(BodyHandle handle) {
  BodyRecord* b = Find(handle);
  if (b == nullptr) return;
  // Taken first, because the colliders' new world poses are worked out from it.
  const btTransform origin = BodyOrigin(*b);
  RemoveBody(*b);
  const std::vector<uint32_t> attached = std::move(b->colliders);
  b->colliders.clear();
  for (uint32_t slot : attached) {
    ColliderRecord& c = *_colliders.At(slot);
    // The pose changes meaning from relative to world. With an unrotated body at (5,0,0), a
    // collider at (0,1,0) ends up at (5,1,0).
    c.pose = ToPose(origin * ToBullet(c.pose));
    // Cleared before RefreshCollider, which would otherwise rebuild the dying body and give a
    // solid collider no object of its own.
    c.body = kNoSlot;
    RefreshCollider(c);
  }
  std::erase(_bodyOrder, b->slot);
  _bodies.Erase(b->slot);
}

bool PhysicsWorld::IsValid(BodyHandle body) const {
  return Find(body) != nullptr;
}

void PhysicsWorld::SetBodyEnabled(BodyHandle handle, bool enabled) {
  BodyRecord* b = Find(handle);
  if (b == nullptr || b->enabled == enabled) return;
  b->enabled = enabled;
  if (enabled) {
    AddBody(*b);
  } else {
    RemoveBody(*b);
  }
  // Solid colliders come and go with the body's shape, but triggers have their own objects and
  // must follow separately. IsLive reads the body's enabled flag, so that flag is set before this
  // loop.
  for (uint32_t slot : b->colliders) {
    ColliderRecord& c = *_colliders.At(slot);
    if (c.object) SetObjectInWorld(c, IsLive(c));
  }
}

bool PhysicsWorld::IsBodyEnabled(BodyHandle handle) const {
  const BodyRecord* b = Find(handle);
  return b != nullptr && b->enabled;
}

Pose PhysicsWorld::GetBodyPose(BodyHandle handle) const {
  const BodyRecord* b = Find(handle);
  return b != nullptr ? ToPose(BodyOrigin(*b)) : Pose{};
}

void PhysicsWorld::SetBodyPose(BodyHandle handle, const Pose& pose) {
  BodyRecord* b = Find(handle);
  if (b == nullptr) return;
  PlaceBody(*b, ToBullet(pose), true);
}

void PhysicsWorld::MoveKinematic(BodyHandle handle, const Pose& pose) {
  BodyRecord* b = Find(handle);
  if (b == nullptr) return;
  // A kinematic body keeps its last stepped pose, so Bullet sees a speed: 0.1 m within a step of
  // 0.02 s counts as 5 m/s. A dynamic body is teleported instead.
  PlaceBody(*b, ToBullet(pose), !b->isKinematic);
}

glm::vec3 PhysicsWorld::GetVelocity(BodyHandle handle) const {
  const BodyRecord* b = Find(handle);
  return b != nullptr ? ToGlm(b->body->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetVelocity(BodyHandle handle, const glm::vec3& velocity) {
  BodyRecord* b = Find(handle);
  // A kinematic body gets its velocity from its moves, so setting one is ignored.
  if (b == nullptr || b->isKinematic) return;
  // Bullet stores the velocity as given, so the frozen axes are zeroed here: (3,5,0) with Y frozen
  // becomes (3,0,0).
  b->body->setLinearVelocity(ToBullet(velocity) * b->body->getLinearFactor());
  // A sleeping body is not integrated, so without this the new velocity would have no effect yet.
  b->body->activate();
}

glm::vec3 PhysicsWorld::GetAngularVelocity(BodyHandle handle) const {
  const BodyRecord* b = Find(handle);
  return b != nullptr ? ToGlm(b->body->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetAngularVelocity(BodyHandle handle, const glm::vec3& angularVelocity) {
  BodyRecord* b = Find(handle);
  if (b == nullptr || b->isKinematic) return;
  b->body->setAngularVelocity(ToBullet(angularVelocity) * b->body->getAngularFactor());
  b->body->activate();
}

void PhysicsWorld::AddForce(BodyHandle handle, const glm::vec3& force, ForceMode mode) {
  BodyRecord* b = Find(handle);
  if (b == nullptr || b->isKinematic) return;
  btRigidBody& body = *b->body;
  // Bullet divides an impulse by the mass and applies the linear factor itself, whereas the other
  // branch has to apply the factor by hand. With mass 2, a force of (0,10,0) adds 5 m/s as an
  // impulse and 10 m/s as a velocity change.
  if (mode == ForceMode::Impulse) {
    body.applyCentralImpulse(ToBullet(force));
  } else {
    body.setLinearVelocity(body.getLinearVelocity() + ToBullet(force) * body.getLinearFactor());
  }
  body.activate();
}

void PhysicsWorld::AddTorque(BodyHandle handle, const glm::vec3& torque, ForceMode mode) {
  BodyRecord* b = Find(handle);
  if (b == nullptr || b->isKinematic) return;
  btRigidBody& body = *b->body;
  // As in AddForce, except that the inertia takes the place of the mass.
  if (mode == ForceMode::Impulse) {
    body.applyTorqueImpulse(ToBullet(torque));
  } else {
    body.setAngularVelocity(body.getAngularVelocity() + ToBullet(torque) * body.getAngularFactor());
  }
  body.activate();
}

void PhysicsWorld::SetKinematic(BodyHandle handle, bool isKinematic) {
  BodyRecord* b = Find(handle);
  if (b == nullptr || b->isKinematic == isKinematic) return;
  // Re-registering lets the pair filter see the body's new kind.
  RemoveBody(*b);
  b->isKinematic = isKinematic;
  // Motion from the old kind must not carry over into the new one.
  b->body->setLinearVelocity(btVector3(0, 0, 0));
  b->body->setAngularVelocity(btVector3(0, 0, 0));
  ApplyMassProperties(*b);
  // Lines up the last stepped pose with the current one, so a body that has just become kinematic
  // does not start with a false speed.
  PlaceBody(*b, BodyOrigin(*b), true);
  if (b->enabled) AddBody(*b);
}

bool PhysicsWorld::IsKinematic(BodyHandle handle) const {
  const BodyRecord* b = Find(handle);
  return b != nullptr && b->isKinematic;
}

void PhysicsWorld::SetUseGravity(BodyHandle handle, bool useGravity) {
  BodyRecord* b = Find(handle);
  if (b == nullptr) return;
  b->useGravity = useGravity;
  ApplyGravity(*b);
  // A body asleep in mid-air would otherwise stay there when gravity is switched on.
  b->body->activate();
}

void PhysicsWorld::SetMass(BodyHandle handle, float mass) {
  BodyRecord* b = Find(handle);
  if (b == nullptr) return;
  // A kinematic body keeps this number too, although Bullet is given zero, and gets it back when
  // it turns dynamic.
  b->mass = CheckedMass(mass);
  ApplyMassProperties(*b);
  b->body->activate();
}

void PhysicsWorld::SetDrag(BodyHandle handle, float drag, float angularDrag) {
  BodyRecord* b = Find(handle);
  if (b == nullptr) return;
  b->drag = std::max(drag, 0.0f);
  b->angularDrag = std::max(angularDrag, 0.0f);
  ApplyDamping(*b);
}

void PhysicsWorld::SetFreezeRotation(BodyHandle handle, glm::bvec3 frozen) {
  BodyRecord* b = Find(handle);
  if (b == nullptr) return;
  b->freezeRotation = frozen;
  b->body->setAngularFactor(AxisFactor(frozen));
  // The factor filters later impulses but leaves the present spin alone, so spin about a newly
  // frozen axis is removed here.
  b->body->setAngularVelocity(b->body->getAngularVelocity() * AxisFactor(frozen));
}

void PhysicsWorld::SetFreezePosition(BodyHandle handle, glm::bvec3 frozen) {
  BodyRecord* b = Find(handle);
  if (b == nullptr) return;
  b->freezePosition = frozen;
  b->body->setLinearFactor(AxisFactor(frozen));
  // Stops motion already under way along a newly frozen axis.
  b->body->setLinearVelocity(b->body->getLinearVelocity() * AxisFactor(frozen));
}

bool PhysicsWorld::IsSleeping(BodyHandle handle) const {
  const BodyRecord* b = Find(handle);
  return b != nullptr && b->body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::WakeUp(BodyHandle handle) {
  BodyRecord* b = Find(handle);
  if (b != nullptr) b->body->activate();
}

void PhysicsWorld::SetBodyUserData(BodyHandle handle, uint64_t userData) {
  if (BodyRecord* b = Find(handle)) b->userData = userData;
}

uint64_t PhysicsWorld::GetBodyUserData(BodyHandle handle) const {
  const BodyRecord* b = Find(handle);
  return b != nullptr ? b->userData : 0;
}

// ---- Body internals

btTransform PhysicsWorld::BodyOrigin(const BodyRecord& b) const {
  // Bullet's transform sits at the centre of mass, while the game's pose is the object's origin.
  // With the centre at (0,1,0) and an unrotated Bullet transform at (3,1,0), the origin is
  // (3,0,0). PlaceBody does the reverse.
  return b.body->getWorldTransform() * Translation(-b.centerOfMass);
}

void PhysicsWorld::PlaceBody(BodyRecord& b, const btTransform& origin, bool teleport) {
  const btTransform atCenter = origin * Translation(b.centerOfMass);
  b.body->setWorldTransform(atCenter);
  // Bullet derives a kinematic body's velocity from its last stepped pose (the interpolation
  // transform); moving that too makes the jump a teleport.
  if (teleport) b.body->setInterpolationWorldTransform(atCenter);
  if (b.inWorld) {
    // Refreshed at once so that queries made before the next step find the body at its new place.
    _world->updateSingleAabb(b.body.get());
    b.body->activate();
  }
  SyncTriggers(b);
}

void PhysicsWorld::RebuildBody(BodyRecord& b) {
  // Must be read before the centre of mass changes. PlaceBody puts the same origin back below, so
  // adding or removing a collider does not shift the body for the game.
  const btTransform origin = BodyOrigin(b);
  // The cached box and pairs belong to the old shape, so the body leaves the world before the
  // shape is swapped.
  RemoveBody(b);

  std::vector<const ColliderRecord*> solids;
  b.hasTriggers = false;
  for (uint32_t slot : b.colliders) {
    const ColliderRecord& c = *_colliders.At(slot);
    // Triggers are merely noted, for SyncTriggers; they add neither shape nor mass.
    b.hasTriggers = b.hasTriggers || c.isTrigger;
    if (!c.isTrigger && c.enabled) solids.push_back(&c);
  }
  b.info.parts.clear();
  b.info.layers = 0;
  for (const ColliderRecord* c : solids) {
    // Parts follow the order of solids, and so do the compound's children below, so a child's
    // index is also the index of its part.
    b.info.parts.push_back({c->slot, LayerBit(c->layer)});
    b.info.layers |= LayerBit(c->layer);
  }

  // The previous shape may still be referenced by the body until setCollisionShape below.
  const std::unique_ptr<btCollisionShape> previousShape = std::move(b.ownShape);
  if (solids.empty()) {
    b.centerOfMass = btVector3(0, 0, 0);
    // A body without solid colliders still needs a shape to be in the world; it falls and moves
    // but touches nothing.
    b.ownShape = std::make_unique<btEmptyShape>();
    b.body->setCollisionShape(b.ownShape.get());
  } else if (solids.size() == 1 && IsIdentity(solids.front()->pose.rotation)) {
    // One unrotated collider needs no compound: the body sits at the shape's centre.
    b.centerOfMass = LocalTransform(*solids.front()).getOrigin();
    b.body->setCollisionShape(solids.front()->btShape.get());
  } else {
    // Weights each centre by volume, as if all parts had the same density. A volume of 1 at
    // (0,0,0) and one of 3 at (0,2,0) put the centre of mass at (0,1.5,0).
    btVector3 weighted(0, 0, 0);
    float totalVolume = 0.0f;
    for (const ColliderRecord* c : solids) {
      const float volume = ScaledVolume(c->shape, c->scale);
      weighted += LocalTransform(*c).getOrigin() * volume;
      totalVolume += volume;
    }
    b.centerOfMass = weighted / totalVolume;
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
    for (const ColliderRecord* c : solids) {
      // Children are shifted back by the centre of mass, because Bullet turns a body about its
      // shape's origin. The compound only refers to the child shapes; the collider records own
      // them.
      compound->addChildShape(Translation(-b.centerOfMass) * LocalTransform(*c), c->btShape.get());
    }
    b.body->setCollisionShape(compound.get());
    b.ownShape = std::move(compound);
  }
  // Needs the new shape in place, since the inertia is computed from it.
  ApplyMassProperties(b);
  PlaceBody(b, origin, true);
  if (b.enabled) AddBody(b);
}

void PhysicsWorld::ApplyMassProperties(BodyRecord& b) {
  btRigidBody& body = *b.body;
  if (b.isKinematic) {
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Mass zero makes the body immovable to contacts, however hard it is hit.
    body.setMassProps(0.0f, btVector3(0, 0, 0));
    // Kinematic bodies never sleep, so they keep reporting trigger contacts while tweens move them.
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    btVector3 inertia(0, 0, 0);
    const btCollisionShape* shape = body.getCollisionShape();
    if (shape->getShapeType() == EMPTY_SHAPE_PROXYTYPE) {
      // The empty shape has no inertia to offer. A solid sphere has 2/5 * m * r^2, which for r =
      // 0.5 is 0.1 * m, so a 10 kg body gets 1.
      inertia.setValue(0.1f * b.mass, 0.1f * b.mass, 0.1f * b.mass);  // a 0.5 m sphere
    } else {
      shape->calculateLocalInertia(b.mass, inertia);
    }
    body.setMassProps(b.mass, inertia);
    // Lets a formerly kinematic body sleep again. It has to be forced, because Bullet's plain
    // setter does not leave the never-sleep state.
    if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
  }
  // Derives the world-space inertia from the mass properties just set, so it has to follow them.
  body.updateInertiaTensor();
  body.setLinearFactor(AxisFactor(b.freezePosition));
  body.setAngularFactor(AxisFactor(b.freezeRotation));
  b.info.isDynamic = !b.isKinematic;
  // Bullet stores gravity as a force, already multiplied by the mass, so it has to be set again
  // whenever the mass changes.
  ApplyGravity(b);
  ApplyDamping(b);
}

void PhysicsWorld::ApplyGravity(BodyRecord& b) {
  btRigidBody& body = *b.body;
  if (b.useGravity) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(ToBullet(_settings.gravity));
  } else {
    // Without this flag, adding the body to the world would give it the world's gravity again.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
}

void PhysicsWorld::ApplyDamping(BodyRecord& b) {
  // The result depends on the step length, so Step calls this again for the bodies when dt
  // changes.
  b.body->setDamping(BulletDamping(b.drag, _dampingStep), BulletDamping(b.angularDrag, _dampingStep));
}

void PhysicsWorld::AddBody(BodyRecord& b) {
  if (b.inWorld) return;
  _world->addRigidBody(b.body.get());
  b.inWorld = true;
  // Makes the first step after adding report the body's pose, even if it falls asleep in that
  // step.
  b.wasSleeping = false;
  if (!b.isKinematic) b.body->activate();
}

void PhysicsWorld::RemoveBody(BodyRecord& b) {
  if (!b.inWorld) return;
  _world->removeRigidBody(b.body.get());
  b.inWorld = false;
}

void PhysicsWorld::SyncTriggers(BodyRecord& b) {
  if (!b.hasTriggers) return;
  const btTransform origin = BodyOrigin(b);
  for (uint32_t slot : b.colliders) {
    ColliderRecord& c = *_colliders.At(slot);
    if (!c.isTrigger || !c.object) continue;
    // The transform is kept right even for a trigger outside the world; only the box needs it to
    // be inside.
    c.object->setWorldTransform(origin * LocalTransform(c));
    if (c.inWorld) _world->updateSingleAabb(c.object.get());
  }
}

// ---- Colliders

ColliderHandle PhysicsWorld::CreateCollider(const ColliderDesc& desc) {
  BodyRecord* body = nullptr;
  if (!desc.body.IsNull()) {
    // A handle that no longer resolves leaves the collider static, and its pose is then read as a
    // world pose.
    body = Find(desc.body);
    if (body == nullptr) LogWarning("[Physics] collider created on a destroyed body; it is static instead");
  }
  auto record = std::make_unique<ColliderRecord>();
  ColliderRecord& c = *record;
  c.shape = SanitizeShape(desc.shape);
  c.isTrigger = desc.isTrigger;
  c.enabled = desc.enabled;
  c.layer = CheckedLayer(desc.layer);
  c.userData = desc.userData;
  c.serial = _nextSerial++;
  c.pose = desc.pose;
  c.scale = CheckedScale(desc.scale);
  // Built before RefreshCollider, which hands this shape to a Bullet object or to the body.
  c.btShape = BuildConvexShape(c.shape, c.scale);

  const auto id = _colliders.Insert(std::move(record));
  c.slot = id.index;
  if (body != nullptr) {
    c.body = body->slot;
    // Joined before RefreshCollider, because RebuildBody finds its parts by walking this list.
    body->colliders.push_back(c.slot);
  }
  RefreshCollider(c);
  return {id.index, id.generation};
}

void PhysicsWorld::DestroyCollider(ColliderHandle handle) {
  ColliderRecord* c = Find(handle);
  if (c == nullptr) return;
  SetObjectInWorld(*c, false);
  if (c->body != kNoSlot) {
    BodyRecord& b = *_bodies.At(c->body);
    std::erase(b.colliders, c->slot);
    // The body's shape may be, or contain, this collider's shape, so it is rebuilt without it
    // before the record and the shape are freed.
    RebuildBody(b);
  }
  _colliders.Erase(c->slot);
}

bool PhysicsWorld::IsValid(ColliderHandle collider) const {
  return Find(collider) != nullptr;
}

void PhysicsWorld::SetColliderEnabled(ColliderHandle handle, bool enabled) {
  ColliderRecord* c = Find(handle);
  if (c == nullptr || c->enabled == enabled) return;
  c->enabled = enabled;
  // Having no object means being a solid part of a body, so c->body is set in the other branch and
  // the body's shape has to change instead.
  if (c->object) {
    SetObjectInWorld(*c, IsLive(*c));
  } else {
    RebuildBody(*_bodies.At(c->body));
  }
}

bool PhysicsWorld::IsColliderEnabled(ColliderHandle handle) const {
  const ColliderRecord* c = Find(handle);
  return c != nullptr && c->enabled;
}

void PhysicsWorld::SetColliderPose(ColliderHandle handle, const Pose& pose, const glm::vec3& scale) {
  ColliderRecord* c = Find(handle);
  if (c == nullptr) return;
  const glm::vec3 checkedScale = CheckedScale(scale);
  // Scale is baked into the Bullet shape, so a new scale means a new shape, while a mere move
  // keeps the old one.
  if (checkedScale != c->scale) {
    c->pose = pose;
    c->scale = checkedScale;
    // The old shape stays alive until nothing in the world refers to it any more.
    const auto previousShape = std::exchange(c->btShape, BuildConvexShape(c->shape, c->scale));
    RefreshCollider(*c);
    return;
  }
  if (SamePose(pose, c->pose)) return;
  c->pose = pose;
  // For a part of a body, a new offset also shifts the centre of mass and the inertia, so the
  // whole body is rebuilt.
  if (!c->object) {
    RebuildBody(*_bodies.At(c->body));
    return;
  }
  c->object->setWorldTransform(WorldTransform(*c));
  if (!c->inWorld) return;
  _world->updateSingleAabb(c->object.get());
  // Sleeping bodies at the new place have to react to the solid that arrived.
  if (!c->isTrigger) WakeBodiesAround(*c);
}

Pose PhysicsWorld::GetColliderWorldPose(ColliderHandle handle) const {
  const ColliderRecord* c = Find(handle);
  if (c == nullptr) return {};
  if (c->body == kNoSlot) return c->pose;
  return ToPose(BodyOrigin(*_bodies.At(c->body)) * ToBullet(c->pose));
}

void PhysicsWorld::SetColliderShape(ColliderHandle handle, const ColliderShape& shape) {
  ColliderRecord* c = Find(handle);
  if (c == nullptr) return;
  c->shape = SanitizeShape(shape);
  const auto previousShape = std::exchange(c->btShape, BuildConvexShape(c->shape, c->scale));
  RefreshCollider(*c);
}

void PhysicsWorld::SetColliderBody(ColliderHandle handle, BodyHandle bodyHandle, const Pose& pose) {
  ColliderRecord* c = Find(handle);
  if (c == nullptr) return;
  BodyRecord* body = bodyHandle.IsNull() ? nullptr : Find(bodyHandle);
  // A null handle asks for a static collider, but a stale one is refused and leaves the collider
  // as it was.
  if (!bodyHandle.IsNull() && body == nullptr) {
    LogWarning("[Physics] collider cannot join a destroyed body");
    return;
  }
  const uint32_t previous = c->body;
  // Leaving before joining keeps the collider listed once even if the body stays the same.
  if (previous != kNoSlot) std::erase(_bodies.At(previous)->colliders, c->slot);
  c->body = body != nullptr ? body->slot : kNoSlot;
  c->pose = pose;
  if (body != nullptr) body->colliders.push_back(c->slot);
  RefreshCollider(*c);
  // The old body still has the collider in its shape until this rebuild. If the body stayed the
  // same, RefreshCollider has already rebuilt it.
  if (previous != kNoSlot && previous != c->body) RebuildBody(*_bodies.At(previous));
}

BodyHandle PhysicsWorld::GetColliderBody(ColliderHandle handle) const {
  const ColliderRecord* c = Find(handle);
  if (c == nullptr || c->body == kNoSlot) return {};
  return HandleOf(*_bodies.At(c->body));
}

void PhysicsWorld::SetColliderTrigger(ColliderHandle handle, bool isTrigger) {
  ColliderRecord* c = Find(handle);
  if (c == nullptr || c->isTrigger == isTrigger) return;
  c->isTrigger = isTrigger;
  // On a body, a collider that becomes a trigger leaves the body's shape and gets its own object;
  // turning solid again does the opposite.
  RefreshCollider(*c);
}

void PhysicsWorld::SetColliderLayer(ColliderHandle handle, int layer) {
  ColliderRecord* c = Find(handle);
  if (c == nullptr) return;
  const int checked = CheckedLayer(layer);
  if (checked == c->layer) return;
  c->layer = checked;
  // Taking the object out and back in is what makes Bullet ask the pair filter again under the new
  // layer.
  RefreshCollider(*c);
}

int PhysicsWorld::GetColliderLayer(ColliderHandle handle) const {
  const ColliderRecord* c = Find(handle);
  return c != nullptr ? c->layer : 0;
}

void PhysicsWorld::SetColliderUserData(ColliderHandle handle, uint64_t userData) {
  if (ColliderRecord* c = Find(handle)) c->userData = userData;
}

uint64_t PhysicsWorld::GetColliderUserData(ColliderHandle handle) const {
  const ColliderRecord* c = Find(handle);
  return c != nullptr ? c->userData : 0;
}

// ---- Collider internals

bool PhysicsWorld::IsLive(const ColliderRecord& c) const {
  return c.enabled && (c.body == kNoSlot || _bodies.At(c.body)->enabled);
}

btTransform PhysicsWorld::LocalTransform(const ColliderRecord& c) const {
  // For a static collider this is already the world transform, because its pose is in world space.
  // The scale moves the centre here but is otherwise part of the shape.
  return ToBullet(c.pose) * Translation(ToBullet(ScaledCenter(c.shape, c.scale)));
}

btTransform PhysicsWorld::WorldTransform(const ColliderRecord& c) const {
  if (c.body == kNoSlot) return LocalTransform(c);
  return BodyOrigin(*_bodies.At(c.body)) * LocalTransform(c);
}

// Brings the Bullet side of a collider in line with its record after a change of kind, shape, layer,
// body or enabled state.
void PhysicsWorld::RefreshCollider(ColliderRecord& c) {
  // Done first, so that the shape and flags are not changed under a registered object, and so that
  // the object is out of the world if it is freed below.
  SetObjectInWorld(c, false);
  if (c.isTrigger || c.body == kNoSlot) {
    if (!c.object) {
      c.object = std::make_unique<btCollisionObject>();
      c.object->setUserPointer(&c.info);
      // Static objects rest like Bullet's own static bodies; moving ones are refreshed explicitly.
      c.object->forceActivationState(ISLAND_SLEEPING);
    }
    c.object->setCollisionShape(c.btShape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // Keeps Bullet from pushing bodies out of the trigger.
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c.object->setCollisionFlags(flags);
    c.info.parts = {{c.slot, LayerBit(c.layer)}};
    c.info.layers = LayerBit(c.layer);
    c.info.body = c.body;
    c.info.isTrigger = c.isTrigger;
    SetObjectInWorld(c, IsLive(c));
  } else {
    c.object.reset();
  }
  // Also needed for triggers: the body has to note that it has one, and drop the collider from its
  // shape if it was solid before.
  if (c.body != kNoSlot) RebuildBody(*_bodies.At(c.body));
}

void PhysicsWorld::SetObjectInWorld(ColliderRecord& c, bool inWorld) {
  if (!c.object || c.inWorld == inWorld) return;
  if (inWorld) {
    // Set before adding, because Bullet computes the object's box from it at that moment.
    c.object->setWorldTransform(WorldTransform(c));
    _world->addCollisionObject(c.object.get());
    c.inWorld = true;
    if (!c.isTrigger) WakeBodiesAround(c);
  } else {
    // Bodies resting on a solid collider that goes away must fall.
    if (!c.isTrigger) WakeBodiesAround(c);
    _world->removeCollisionObject(c.object.get());
    c.inWorld = false;
  }
}

void PhysicsWorld::WakeBodiesAround(const ColliderRecord& c) {
  std::vector<const btCollisionObject*> candidates;
  // Goes by the candidates alone, without an exact contact test, so a nearby body may be woken
  // without touching.
  ShapeProbe(*c.btShape, c.object->getWorldTransform()).Candidates(*_broadphase, candidates);
  for (const btCollisionObject* object : candidates) {
    // Static objects are meant to stay in their sleeping state, so they are left alone.
    if (ObjectInfo::Of(object).isDynamic) object->activate();
  }
}

// ---- Layers

void PhysicsWorld::SetLayersCollide(int layerA, int layerB, bool collide) {
  layerA = CheckedLayer(layerA);
  layerB = CheckedLayer(layerB);
  // Returning early matters because re-registering touches each object in the world.
  if (_filter->LayersCollide(layerA, layerB) == collide) return;
  _filter->SetLayersCollide(layerA, layerB, collide);
  ReregisterAll();
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
  // Unlike the setter, which falls back to layer 0 with a warning, a question about an unknown
  // layer is simply answered with no.
  if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return false;
  return _filter->LayersCollide(layerA, layerB);
}

// Bullet consults the pair filter only when a pair first appears, so existing pairs must be dropped and
// found again under the new rules.
void PhysicsWorld::ReregisterAll() {
  for (uint32_t slot : _bodyOrder) {
    BodyRecord& b = *_bodies.At(slot);
    if (!b.inWorld) continue;
    RemoveBody(b);
    // Adding also wakes dynamic bodies, so one that rested on a layer it no longer collides with
    // starts to fall.
    AddBody(b);
  }
  for (uint32_t i = 0; i < _colliders.Capacity(); ++i) {
    ColliderRecord* c = _colliders.At(i);
    if (c == nullptr || !c->inWorld) continue;
    SetObjectInWorld(*c, false);
    SetObjectInWorld(*c, true);
  }
}

// ---- Step

const StepResult& PhysicsWorld::Step(float dt) {
  // Cleared before dt is checked, so a refused step returns an empty result and not the events of
  // the step before.
  _result.triggerEvents.clear();
  _result.movedBodies.clear();
  if (!std::isfinite(dt) || dt <= 0.0f) {
    LogWarning("[Physics] Step needs a positive time step; nothing simulated");
    return _result;
  }
  // Damping was worked out for the previous step length; keeping it would change how fast bodies
  // slow down.
  if (dt != _dampingStep) {
    _dampingStep = dt;
    for (uint32_t slot : _bodyOrder) ApplyDamping(*_bodies.At(slot));
  }
  // maxSubSteps 0: exactly one internal step of dt, without motion-state interpolation.
  _world->stepSimulation(dt, 0, dt);
  // Comes before the trigger scan, which relies on the boxes and trigger transforms refreshed
  // here.
  CollectMovedBodies();
  ScanTriggers();
  return _result;
}

void PhysicsWorld::CollectMovedBodies() {
  for (uint32_t slot : _bodyOrder) {
    BodyRecord& b = *_bodies.At(slot);
    if (!b.inWorld) continue;
    const bool sleeping = b.body->getActivationState() == ISLAND_SLEEPING;
    // A body that slept through the whole step has not moved.
    if (sleeping && b.wasSleeping) continue;
    b.wasSleeping = sleeping;
    // Bullet refreshes boxes before its collision pass, so after the step they lag one step behind;
    // triggers and queries need them where the bodies are now.
    _world->updateSingleAabb(b.body.get());
    SyncTriggers(b);
    // Kinematic bodies are left out because their pose comes from the caller.
    if (!b.isKinematic) _result.movedBodies.push_back({HandleOf(b), b.userData, ToPose(BodyOrigin(b))});
  }
}

void PhysicsWorld::CollectBodyObjects() {
  _bodyObjects.clear();
  for (uint32_t slot : _bodyOrder) {
    const BodyRecord& b = *_bodies.At(slot);
    if (!b.inWorld) continue;
    _bodyObjects.push_back(b.body.get());
    for (uint32_t collider : b.colliders) {
      const ColliderRecord& c = *_colliders.At(collider);
      // Triggers carried by a body belong to it too, so a bodiless trigger can meet them on this
      // shorter route.
      if (c.object && c.inWorld) _bodyObjects.push_back(c.object.get());
    }
  }
}

void PhysicsWorld::ScanTriggers() {
  _triggers->BeginStep();
  // The lists are members, so they keep their capacity from step to step.
  std::vector<const btCollisionObject*>& candidates = _scanCandidates;
  std::vector<const ObjectPart*>& touching = _scanTouching;
  // A trigger without a body sees only what belongs to one. While bodies are few, testing their boxes
  // one by one is cheaper than a walk of the broadphase's trees per trigger, and finds the same contacts.
  const bool fewBodies = _bodyOrder.size() <= kFewBodies;
  if (fewBodies) CollectBodyObjects();
  for (uint32_t i = 0; i < _colliders.Capacity(); ++i) {
    ColliderRecord* trigger = _colliders.At(i);
    if (trigger == nullptr || !trigger->isTrigger || !trigger->inWorld) continue;
    const ShapeProbe probe(*trigger->btShape, trigger->object->getWorldTransform());
    candidates.clear();
    // A trigger on a body can also meet static colliders, which are not in the short list, so it
    // takes the broadphase.
    if (fewBodies && trigger->body == kNoSlot) {
      probe.Candidates(_bodyObjects, candidates);
    } else {
      probe.Candidates(*_broadphase, candidates);
    }
    touching.clear();
    for (const btCollisionObject* object : candidates) {
      if (object == trigger->object.get() || !_filter->TriggerMaySee(trigger->info, ObjectInfo::Of(object)))
        continue;
      probe.Touching(*object, touching);
    }
    const LayerMask seen = _filter->CollidesWith(trigger->layer);
    for (const ObjectPart* part : touching) {
      // One body can hold parts on different layers. With parts on 3 and 5 and a trigger that sees
      // only 5, the bits are 8 and 32 against a mask of 32, so just the second part counts.
      if ((part->layerBit & seen) == 0) continue;
      const ColliderRecord& other = *_colliders.At(part->collider);
      _triggers->Add({HandleOf(*trigger), HandleOf(other), trigger->serial, other.serial, trigger->userData,
                      other.userData});
    }
  }
  // Turns the contacts gathered since BeginStep into this step's events.
  _triggers->EndStep(_result.triggerEvents);
}

// ---- Queries

std::optional<RaycastHit> PhysicsWorld::Raycast(const RayQuery& query) const {
  const float length = glm::length(query.direction);
  // The negated comparisons also reject NaN, and a zero direction is stopped here before the
  // division below.
  if (!(length > 0.0f) || !std::isfinite(length) || !(query.maxDistance > 0.0f)) return std::nullopt;
  const glm::vec3 direction = query.direction / length;
  const float maxDistance = std::min(query.maxDistance, kMaxRayDistance);
  RayCollector collector(query.layerMask, query.hitTriggers);
  _world->rayTest(ToBullet(query.origin), ToBullet(query.origin + direction * maxDistance), collector);
  if (!collector.hasHit()) return std::nullopt;

  const ColliderRecord& c = *_colliders.At(collector.Collider());
  RaycastHit hit;
  // The fraction runs along the whole ray: 0.2 of 50 m is 10 m. As the direction was normalised,
  // the length the caller gave it does not affect the distance.
  hit.distance = collector.m_closestHitFraction * maxDistance;
  hit.point = query.origin + direction * hit.distance;
  hit.normal = ToGlm(collector.Normal().normalized());
  hit.collider = HandleOf(c);
  hit.userData = c.userData;
  return hit;
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const SphereCastQuery& query) const {
  const float length = glm::length(query.direction);
  if (!(length > 0.0f) || !std::isfinite(length) || !(query.maxDistance > 0.0f)) return std::nullopt;
  if (!std::isfinite(query.radius) || query.radius < 0.0f) return std::nullopt;
  const glm::vec3 direction = query.direction / length;
  const float maxDistance = std::min(query.maxDistance, kMaxRayDistance);
  const btSphereShape sphere(std::max(query.radius, kMinQueryRadius));
  SweepCollector collector(query.layerMask, query.hitTriggers);
  // Both ends are pure translations, as a sphere has no orientation to sweep.
  _world->convexSweepTest(&sphere, Translation(ToBullet(query.origin)),
                          Translation(ToBullet(query.origin + direction * maxDistance)), collector);
  if (!collector.hasHit()) return std::nullopt;

  const ColliderRecord& c = *_colliders.At(collector.Collider());
  RaycastHit hit;
  // Measures the centre's path, while the point lies on the surface. A sphere of radius 0.5 swept
  // straight at a wall 10 m away reports 9.5, with the point at 10 m.
  hit.distance = collector.m_closestHitFraction * maxDistance;
  hit.point = ToGlm(collector.Point());
  hit.normal = ToGlm(collector.Normal().normalized());
  hit.collider = HandleOf(c);
  hit.userData = c.userData;
  return hit;
}

std::vector<OverlapHit> PhysicsWorld::OverlapSphere(const SphereQuery& query) const {
  std::vector<OverlapHit> hits;
  OverlapSphere(query, hits);
  return hits;
}

void PhysicsWorld::OverlapSphere(const SphereQuery& query, std::vector<OverlapHit>& hits) const {
  hits.clear();
  if (!std::isfinite(query.radius) || query.radius < 0.0f) return;
  const btSphereShape sphere(std::max(query.radius, kMinQueryRadius));
  const ShapeProbe probe(sphere, Translation(ToBullet(query.center)));
  // These scratch lists are members shared by sphere queries, so two of them must not run at once
  // on the same world, although the method is const.
  std::vector<const btCollisionObject*>& candidates = _queryCandidates;
  candidates.clear();
  probe.Candidates(*_broadphase, candidates);
  std::vector<const ObjectPart*>& touching = _queryTouching;
  touching.clear();
  for (const btCollisionObject* object : candidates) {
    const ObjectInfo& info = ObjectInfo::Of(object);
    // The object's layers are the union of its parts' layers, so this rejects whole objects early;
    // single parts are checked again below.
    if ((info.isTrigger && !query.hitTriggers) || (info.layers & query.layerMask) == 0) continue;
    probe.Touching(*object, touching);
  }

  std::vector<const ColliderRecord*>& found = _queryFound;
  found.clear();
  for (const ObjectPart* part : touching) {
    if (part->layerBit & query.layerMask) found.push_back(_colliders.At(part->collider));
  }
  // Sorting by serial gives creation order, which the broadphase's order and the reused slots do
  // not.
  std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
  hits.reserve(found.size());
  for (const ColliderRecord* c : found) hits.push_back({HandleOf(*c), c->userData});
}

}  // namespace engine

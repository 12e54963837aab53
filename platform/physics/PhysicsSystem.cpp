/*
 * Keeps a physics world in step with the game's Collider and Rigidbody components. Registering a
 * component creates its counterpart there and stores the handle in the component, while the
 * instance id travels along as user data and leads hits, poses and trigger events back through two
 * maps. FixedStep sends changed transforms in, simulates, writes the new poses back and then calls
 * trigger handlers; queries run the same sending pass first. The _synced fields in the components
 * hold what the physics side last knew, and both directions must keep them current, or a simulated
 * move would be sent back as a teleport.
 */
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerCollision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace engine {
namespace {

// Exact, without a tolerance: one differing component is enough, so even a very slow drift reaches
// the physics world.
bool Moved(const glm::vec3& a, const glm::vec3& b) {
  return glm::any(glm::notEqual(a, b));
}
// q and -q describe the same rotation but count as different here, which costs at most a redundant
// update.
bool Turned(const glm::quat& a, const glm::quat& b) {
  return a != b;
}

// Expresses the collider's world pose in the body's frame, in world units because bodies carry no
// scale. A body at (10,0,0) turned 90 degrees about Y and a collider at (10,0,2) give the offset
// (0,0,2), which the inverse rotation turns into (-2,0,0).
Pose RelativePose(const Transform& body, const Transform& collider) {
  const glm::quat inverse = glm::inverse(body.Rotation());
  return {inverse * (collider.Position() - body.Position()), glm::normalize(inverse * collider.Rotation())};
}

}  // namespace

PhysicsSystem::PhysicsSystem(const PhysicsSettings& settings) : _physics(settings) {}

PhysicsSystem::~PhysicsSystem() {
  // Components that outlive the system (the world destroys objects before its systems, so normally
  // none do) must not reach into a dead physics world.
  for (const Ref<Collider>& collider : _colliderOrder)
    if (collider) collider->_handle = {};
  for (const Ref<Rigidbody>& body : _bodyOrder)
    if (body) body->_handle = {};
}

PhysicsSystem* PhysicsSystem::Of(World& world) {
  return world.GetSystem<PhysicsSystem>();
}

// Null means either an unknown id or a component that is gone while its entry remains, so callers
// need just one test.
Collider* PhysicsSystem::FindCollider(std::uint64_t userData) const {
  auto it = _colliders.find(userData);
  return it == _colliders.end() ? nullptr : it->second.Get();
}

Rigidbody* PhysicsSystem::FindBody(std::uint64_t userData) const {
  auto it = _bodies.find(userData);
  return it == _bodies.end() ? nullptr : it->second.Get();
}

void PhysicsSystem::AttachToBody(Collider& collider) {
  Rigidbody* body = collider.GetGameObject().GetComponentInParent<Rigidbody>();
  // A disabled or not yet registered body counts as no body, which leaves the collider static.
  // Once the body registers, Add(Rigidbody&) runs this again for the colliders below it.
  if (body && (!body->IsActiveAndEnabled() || body->_handle.IsNull())) body = nullptr;
  if (body == collider._body.Get()) return;
  collider._body = body;
  if (body) {
    _physics.SetColliderBody(collider._handle, body->_handle,
                             RelativePose(body->GetTransform(), collider.GetTransform()));
  } else {
    // The empty body handle makes the collider static, so the pose has to be in world space here,
    // not relative as above.
    _physics.SetColliderBody(collider._handle, {},
                             {collider.GetTransform().Position(), collider.GetTransform().Rotation()});
  }
}

void PhysicsSystem::Add(Collider& collider) {
  // A collider that still has its handle is already in the map and the order list, so it just
  // needs switching on.
  if (collider._handle.IsNull()) {
    const Transform& t = collider.GetTransform();
    ColliderDesc desc;
    desc.shape = collider.Shape();
    desc.isTrigger = collider.isTrigger;
    desc.layer = collider.GetGameObject().Layer();
    desc.userData = collider.InstanceId();
    // The collider starts out static at its world pose; AttachToBody below turns that into a pose
    // relative to a body if there is one.
    desc.pose = {t.Position(), t.Rotation()};
    desc.scale = t.LossyScale();
    collider._handle = _physics.CreateCollider(desc);
    // Recording what was sent lets the next SyncBeforeStep find no difference and send nothing.
    collider._syncedPosition = desc.pose.position;
    collider._syncedRotation = desc.pose.rotation;
    collider._syncedScale = desc.scale;
    collider._syncedLayer = desc.layer;
    _colliders[collider.InstanceId()] = &collider;
    _colliderOrder.emplace_back(&collider);
  } else {
    _physics.SetColliderEnabled(collider._handle, true);
  }
  // Also needed for a collider that was merely switched on, since its parents may have changed in
  // the meantime.
  AttachToBody(collider);
}

void PhysicsSystem::Remove(Collider& collider) {
  _physics.DestroyCollider(collider._handle);
  collider._handle = {};
  _colliders.erase(collider.InstanceId());
  // Entries whose component is gone are swept out on the same pass.
  std::erase_if(_colliderOrder, [&](const Ref<Collider>& c) { return !c || c.Get() == &collider; });
}

void PhysicsSystem::Add(Rigidbody& body) {
  if (body._handle.IsNull()) {
    body._handle = _physics.CreateBody(body.Description());
    _bodies[body.InstanceId()] = &body;
    _bodyOrder.emplace_back(&body);
  }
  body._syncedPosition = body.GetTransform().Position();
  body._syncedRotation = body.GetTransform().Rotation();
  // Must come after the handle is set: AttachToBody takes a body with a null handle for no body.
  ReattachColliders(body);
}

void PhysicsSystem::Remove(Rigidbody& body) {
  const BodyHandle handle = body._handle;
  // Cleared before the colliders are looked at again, so that AttachToBody no longer accepts this
  // body.
  body._handle = {};
  // Its colliders become static where they stand.
  for (const Ref<Collider>& collider : _colliderOrder)
    if (collider && collider->_body.Get() == &body) collider->_body = nullptr;
  // Turns the attached colliders into static ones at their current world pose, which matches the
  // _body links cleared above.
  _physics.DestroyBody(handle);
  _bodies.erase(body.InstanceId());
  std::erase_if(_bodyOrder, [&](const Ref<Rigidbody>& b) { return !b || b.Get() == &body; });
  // A collider whose search still ends at this body stays static; one whose search ends at another
  // live body joins that one.
  for (Collider* collider : body.GetGameObject().GetComponentsInChildren<Collider>(true))
    if (!collider->_handle.IsNull()) AttachToBody(*collider);
}

void PhysicsSystem::ReattachColliders(Rigidbody& body) {
  // Colliders without a handle are skipped because Add(Collider&) attaches them when they
  // register.
  for (Collider* collider : body.GetGameObject().GetComponentsInChildren<Collider>(true))
    if (!collider->_handle.IsNull()) AttachToBody(*collider);
}

// Two filters keep this cheap enough to run before every query: an unchanged change count skips a
// component at once, and a changed one still sends nothing if the values equal the last synced
// ones.
void PhysicsSystem::SyncBeforeStep() {
  for (const Ref<Rigidbody>& ref : _bodyOrder) {
    Rigidbody* body = ref.Get();
    if (!body || body->_handle.IsNull()) continue;
    const Transform& t = body->GetTransform();
    if (body->_syncedOnce && t.ChangeCount() == body->_syncedChange) continue;
    const glm::vec3 position = t.Position();
    const glm::quat rotation = t.Rotation();
    // Taken after the position and rotation are read, for the reason given at the colliders below.
    body->_syncedChange = t.ChangeCount();
    body->_syncedOnce = true;
    if (!Moved(position, body->_syncedPosition) && !Turned(rotation, body->_syncedRotation)) continue;
    // A kinematic body is moved so that it gets a velocity and can push others; a dynamic one is
    // placed without any.
    if (body->isKinematic) {
      _physics.MoveKinematic(body->_handle, {position, rotation});
    } else {
      _physics.SetBodyPose(body->_handle, {position, rotation});
    }
    body->_syncedPosition = position;
    body->_syncedRotation = rotation;
  }
  for (const Ref<Collider>& ref : _colliderOrder) {
    Collider* collider = ref.Get();
    if (!collider || collider->_handle.IsNull()) continue;
    // The layer belongs to the object, not its transform, so it is compared before the change
    // count can skip the rest.
    const int layer = collider->GetGameObject().Layer();
    if (layer != collider->_syncedLayer) {
      _physics.SetColliderLayer(collider->_handle, layer);
      collider->_syncedLayer = layer;
    }
    const Transform& t = collider->GetTransform();
    if (collider->_syncedOnce && t.ChangeCount() == collider->_syncedChange) continue;
    const glm::vec3 scale = t.LossyScale();
    const glm::quat turned = t.Rotation();  // read first: it keeps the change count exact (see Transform)
    collider->_syncedChange = t.ChangeCount();
    collider->_syncedOnce = true;
    if (Rigidbody* body = collider->_body.Get()) {
      // It moves with its body; only a new scale (a creature grown or spawned larger) rebuilds its shape.
      if (!Moved(scale, collider->_syncedScale)) continue;
      // The offset is worked out again too, because a larger parent scale also carries the
      // collider further from the body.
      _physics.SetColliderPose(collider->_handle, RelativePose(body->GetTransform(), t), scale);
      collider->_syncedScale = scale;
      continue;
    }
    const glm::vec3 position = t.Position();
    const glm::quat rotation = turned;
    if (!Moved(position, collider->_syncedPosition) && !Turned(rotation, collider->_syncedRotation) &&
        !Moved(scale, collider->_syncedScale))
      continue;
    _physics.SetColliderPose(collider->_handle, {position, rotation}, scale);
    collider->_syncedPosition = position;
    collider->_syncedRotation = rotation;
    collider->_syncedScale = scale;
  }
}

void PhysicsSystem::ApplyMovedBodies(const StepResult& result) {
  for (const BodyPose& moved : result.movedBodies) {
    Rigidbody* body = FindBody(moved.userData);
    if (!body) continue;
    body->GetTransform().SetPositionAndRotation(moved.pose.position, moved.pose.rotation);
    // Read back instead of copied from the result: going through a parent's transform can round
    // the values, and the exact comparison in SyncBeforeStep would take that for a move and wake
    // the body again.
    body->_syncedPosition = body->GetTransform().Position();
    body->_syncedRotation = body->GetTransform().Rotation();
    body->_syncedChange = body->GetTransform().ChangeCount();
  }
}

void PhysicsSystem::Deliver(GameObject& object, Collider& other, TriggerEventKind kind) {
  if (!object.ActiveInHierarchy()) return;
  // Collect first: a handler may add or destroy components.
  std::vector<Ref<Component>> receivers;
  for (const auto& component : object.Components()) receivers.emplace_back(component.get());
  // A handler may destroy the other collider, so this is tested before every call. Components
  // added by a handler do not get the current event.
  Ref<Collider> otherRef = &other;
  for (const Ref<Component>& receiver : receivers) {
    Component* component = receiver.Get();
    if (!component || !component->IsActiveAndEnabled() || !otherRef) continue;
    if (kind == TriggerEventKind::Enter) {
      component->OnTriggerEnter(other);
    } else {
      component->OnTriggerExit(other);
    }
  }
}

void PhysicsSystem::DeliverTriggers(const StepResult& result) {
  for (const TriggerEvent& event : result.triggerEvents) {
    Ref<Collider> trigger = FindCollider(event.triggerUserData);
    Ref<Collider> other = FindCollider(event.otherUserData);
    if (!trigger || !other) continue;
    Deliver(trigger->GetGameObject(), *other, event.kind);
    // The object test stops a body on the trigger's own object from getting the event twice. With
    // a bodiless trigger and a solid collider on a child of a body, three objects are told: the
    // trigger's, the collider's and the body's.
    if (Rigidbody* body = trigger->AttachedRigidbody();
        body && &body->GetGameObject() != &trigger->GetGameObject() && other)
      Deliver(body->GetGameObject(), *other, event.kind);
    if (!trigger || !other || other->isTrigger) continue;
    Deliver(other->GetGameObject(), *trigger, event.kind);
    if (Rigidbody* body = other->AttachedRigidbody();
        body && &body->GetGameObject() != &other->GetGameObject() && trigger)
      Deliver(body->GetGameObject(), *trigger, event.kind);
  }
}

void PhysicsSystem::FixedStep(World& /*world*/, float step) {
  SyncBeforeStep();
  const StepResult& result = _physics.Step(step);
  // Poses are written before the handlers run, so they read positions from this step.
  ApplyMovedBodies(result);
  // The result is only valid until the next step, which a handler cannot start; copy anyway so that
  // handlers may query the world. The copy keeps its buffers from step to step.
  _delivering = result;
  DeliverTriggers(_delivering);
}

std::optional<PhysicsHit> PhysicsSystem::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, LayerMask mask) {
  return Raycast(origin, direction, maxDistance, mask, queriesHitTriggers);
}

std::optional<PhysicsHit> PhysicsSystem::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, LayerMask mask, bool hitTriggers) {
  SyncBeforeStep();
  const auto hit = _physics.Raycast({origin, direction, maxDistance, mask, hitTriggers});
  if (!hit) return std::nullopt;
  Collider* collider = FindCollider(hit->userData);
  // A hit without a living component counts as a miss; the ray does not go on to look behind it.
  if (!collider) return std::nullopt;
  return PhysicsHit{hit->point, hit->normal, hit->distance, collider};
}

std::optional<PhysicsHit> PhysicsSystem::SphereCast(const glm::vec3& origin, float radius,
                                                    const glm::vec3& direction, float maxDistance,
                                                    LayerMask mask) {
  SyncBeforeStep();
  // The last value leaves triggers out whatever queriesHitTriggers says.
  const auto hit = _physics.SphereCast({origin, radius, direction, maxDistance, mask, false});
  if (!hit) return std::nullopt;
  Collider* collider = FindCollider(hit->userData);
  if (!collider) return std::nullopt;
  return PhysicsHit{hit->point, hit->normal, hit->distance, collider};
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask) {
  return OverlapSphere(center, radius, mask, queriesHitTriggers);
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                                    bool hitTriggers) {
  std::vector<Collider*> found;
  OverlapSphere(center, radius, mask, hitTriggers, found);
  return found;
}

void PhysicsSystem::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask, bool hitTriggers,
                                  std::vector<Collider*>& found) {
  SyncBeforeStep();
  found.clear();
  _physics.OverlapSphere({center, radius, mask, hitTriggers}, _overlapHits);
  // The hits arrive in creation order and are appended in that order. The pointers are plain ones,
  // so a caller that keeps the list must not use them after a collider is destroyed.
  for (const OverlapHit& hit : _overlapHits)
    if (Collider* collider = FindCollider(hit.userData)) found.push_back(collider);
}

void RegisterPhysicsComponents(TypeRegistry& types) {
  types.Register<BoxCollider>();
  types.Register<SphereCollider>();
  types.Register<CapsuleCollider>();
  types.Register<Rigidbody>();
  types.Register<LayerCollision>();
}

}  // namespace engine

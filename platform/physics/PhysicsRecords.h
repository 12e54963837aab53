#pragma once

// Book-keeping behind the handles of PhysicsWorld. Internal to platform/physics.
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace engine {

inline constexpr uint32_t kNoSlot = UINT32_MAX;

// One collider shape inside a Bullet object: the collider slot it belongs to and its layer bit.
struct ObjectPart {
  uint32_t collider = kNoSlot;
  LayerMask layerBit = 0;
};

// What the filters and query callbacks need to know about a Bullet object; every object in the world
// points at one through its user pointer.
struct ObjectInfo {
  // One part for a single shape; for a compound, one per child in child order.
  std::vector<ObjectPart> parts;
  LayerMask layers = 0;     // union of the parts' layer bits
  uint32_t body = kNoSlot;  // the rigid body the object belongs to (itself, or the body of a trigger)
  bool isTrigger = false;
  bool isDynamic = false;  // a non-kinematic rigid body

  bool HasBody() const { return body != kNoSlot; }

  // `childIndex` as Bullet reports it: -1 for a plain shape, the child for a compound.
  const ObjectPart* PartAt(int childIndex) const {
    if (parts.size() == 1) return parts.data();
    if (childIndex < 0 || childIndex >= static_cast<int>(parts.size())) return nullptr;
    return &parts[static_cast<size_t>(childIndex)];
  }

  static const ObjectInfo& Of(const btCollisionObject* object) {
    return *static_cast<const ObjectInfo*>(object->getUserPointer());
  }
};

struct ColliderRecord {
  ColliderShape shape{};
  bool isTrigger = false;
  bool enabled = true;
  int layer = 0;
  uint64_t userData = 0;
  uint64_t serial = 0;  // creation order
  uint32_t slot = kNoSlot;
  uint32_t body = kNoSlot;
  Pose pose{};  // world pose without a body, relative to the body otherwise
  glm::vec3 scale{1.0f};

  std::unique_ptr<btConvexShape> btShape;
  // Own Bullet object for static colliders and every trigger; a body's solid colliders live in the
  // body's shape instead and have none.
  std::unique_ptr<btCollisionObject> object;
  ObjectInfo info;
  bool inWorld = false;
};

struct BodyRecord {
  float mass = 1.0f;
  bool isKinematic = false;
  bool useGravity = true;
  float drag = 0.0f;
  float angularDrag = 0.0f;
  glm::bvec3 freezeRotation{false};
  glm::bvec3 freezePosition{false};
  bool enabled = true;
  uint64_t userData = 0;
  uint64_t serial = 0;
  uint32_t slot = kNoSlot;

  std::vector<uint32_t> colliders;  // attached collider slots, in attach order
  std::unique_ptr<btRigidBody> body;
  // The compound (or empty) shape the body owns; null while the body uses a single collider's shape.
  std::unique_ptr<btCollisionShape> ownShape;
  // Bullet places the body at its centre of mass; this is that point in the body's own frame.
  btVector3 centerOfMass{0, 0, 0};
  ObjectInfo info;
  bool inWorld = false;
  bool wasSleeping = false;
  bool hasTriggers = false;
};

}  // namespace engine

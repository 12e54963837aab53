#pragma once

// Exact touch tests of one convex shape (a trigger, or a query sphere) against objects of the world.
// Internal to platform/physics.
//
// Bullet's contact queries compute penetration depth (EPA) and build contact manifolds for every pair,
// which a trigger does not need and which dominated the cost of triggers over a crowded pile. Here two
// shapes touch when the GJK distance between their cores is at most the sum of their margins (Bullet
// convex shapes are a core rounded by a margin), the same distance <= 0 rule without the depth.
#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include <vector>

#include "platform/physics/PhysicsRecords.h"

namespace engine {

class ShapeProbe {
 public:
  ShapeProbe(const btConvexShape& shape, const btTransform& transform);

  // Objects whose broadphase box overlaps the probe's box: the candidates for Touching.
  void Candidates(btBroadphaseInterface& broadphase, std::vector<const btCollisionObject*>& objects) const;
  // The same test against a short list of objects, without walking the broadphase's trees.
  void Candidates(const std::vector<const btCollisionObject*>& among,
                  std::vector<const btCollisionObject*>& objects) const;
  // Appends every part of `object` (each child of a compound) that touches the probe.
  void Touching(const btCollisionObject& object, std::vector<const ObjectPart*>& parts) const;

 private:
  bool Touches(const btConvexShape& other, const btTransform& otherTransform) const;

  const btConvexShape& _shape;
  btTransform _transform;
};

}  // namespace engine

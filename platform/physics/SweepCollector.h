#pragma once

// Closest hit of a swept convex shape, with the game's layer filtering applied per collider, compound
// children included. Internal to platform/physics.
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "platform/physics/PhysicsRecords.h"

namespace engine {

class SweepCollector : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepCollector(LayerMask layerMask, bool hitTriggers);

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;

  uint32_t Collider() const { return _collider; }
  const btVector3& Normal() const { return _normal; }
  const btVector3& Point() const { return _point; }

 private:
  LayerMask _layerMask;
  bool _hitTriggers;
  uint32_t _collider = kNoSlot;
  btVector3 _normal{0, 0, 0};
  btVector3 _point{0, 0, 0};
};

}  // namespace engine

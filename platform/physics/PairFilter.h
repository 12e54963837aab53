#pragma once

// Decides which objects may touch. Internal to platform/physics.
//
// Bullet's collision groups are ints with bits 0-5 reserved, which leaves no room for 32 game layers,
// so Bullet's group/mask is not used at all: this broadphase filter, the trigger scan and the query
// callbacks read the game layers from each object's ObjectInfo and test them against a 32x32 layer
// matrix (a 32-bit mask per layer).
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <array>

#include "platform/physics/PhysicsRecords.h"

namespace engine {

class PairFilter : public btOverlapFilterCallback {
 public:
  PairFilter();

  void SetLayersCollide(int layerA, int layerB, bool collide);
  bool LayersCollide(int layerA, int layerB) const;
  // The layers that collide with `layer`.
  LayerMask CollidesWith(int layer) const { return _matrix[static_cast<size_t>(layer)]; }
  // True when some layer of `a` collides with some layer of `b`.
  bool AnyLayersCollide(LayerMask a, LayerMask b) const;

  // Solid contact pairs: at least one side dynamic, layers allowed. Triggers never enter Bullet's pair
  // cache: the trigger scan tests them itself.
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

  // Whether `trigger` reports `other` at all: never its own body, and only when at least one of the two
  // belongs to a rigid body (kinematic included); two static objects never report.
  bool TriggerMaySee(const ObjectInfo& trigger, const ObjectInfo& other) const;

 private:
  std::array<LayerMask, kLayerCount> _matrix;
};

}  // namespace engine

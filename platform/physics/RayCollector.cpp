/*
 * Reduces a ray test to its closest accepted hit: needsCollision discards whole objects early,
 * then addSingleResult checks the layer of the part actually struck.
 */
#include "platform/physics/RayCollector.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace engine {

RayCollector::RayCollector(LayerMask layerMask, bool hitTriggers)
    : _layerMask(layerMask), _hitTriggers(hitTriggers) {
  // The default sub-simplex cast is approximate on curved shapes; GJK gives exact sphere distances.
  m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
}

bool RayCollector::needsCollision(btBroadphaseProxy* proxy) const {
  const ObjectInfo& info = ObjectInfo::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  if (info.isTrigger && !_hitTriggers) return false;
  return (info.layers & _layerMask) != 0;
}

btScalar RayCollector::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
  // For a compound shape Bullet puts the child index in m_triangleIndex.
  const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
  const ObjectPart* part = ObjectInfo::Of(result.m_collisionObject).PartAt(child);
  // Returning the fraction unchanged keeps the ray's reach, so a filtered part cannot hide one
  // behind it.
  if (part == nullptr || (part->layerBit & _layerMask) == 0) return m_closestHitFraction;
  // Ties keep the earlier hit: after 0.4, another 0.4 is dropped and 0.3 replaces it.
  if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
  m_closestHitFraction = result.m_hitFraction;
  m_collisionObject = result.m_collisionObject;
  _collider = part->collider;
  // A local normal needs only the object's rotation, not its position.
  _normal = normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
  return m_closestHitFraction;
}

}  // namespace engine

/*
 * Keeps the nearest accepted hit of one convex sweep. needsCollision rules out whole objects, then
 * addSingleResult filters by the collider that was hit. Collider() stays kNoSlot when no hit was
 * accepted.
 */
#include "platform/physics/SweepCollector.h"

namespace engine {

SweepCollector::SweepCollector(LayerMask layerMask, bool hitTriggers)
    : _layerMask(layerMask), _hitTriggers(hitTriggers) {}

bool SweepCollector::needsCollision(btBroadphaseProxy* proxy) const {
  const ObjectInfo& info = ObjectInfo::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  if (info.isTrigger && !_hitTriggers) return false;
  // One shared bit is enough: layers 0110 against mask 0100 pass.
  return (info.layers & _layerMask) != 0;
}

btScalar SweepCollector::addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                         bool normalInWorldSpace) {
  // Bullet reports a compound's child through the triangle index of the shape info.
  const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
  const ObjectPart* part = ObjectInfo::Of(result.m_hitCollisionObject).PartAt(child);
  // The closest fraction stays as it was, so a filtered-out child does not hide a hit behind it.
  if (part == nullptr || (part->layerBit & _layerMask) == 0) return m_closestHitFraction;
  if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
  m_closestHitFraction = result.m_hitFraction;
  _collider = part->collider;
  _point = result.m_hitPointLocal;
  // A local normal is turned by the rotation alone, since moving an object does not change a
  // direction.
  _normal = normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
  return m_closestHitFraction;
}

}  // namespace engine

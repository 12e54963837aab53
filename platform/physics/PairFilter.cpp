/*
 * Keeps the layer matrix, in which all layers collide at first, and answers pair questions from
 * it. Layer numbers index the rows directly, so they must lie from 0 to kLayerCount - 1.
 */
#include "platform/physics/PairFilter.h"

#include <bit>

namespace engine {

PairFilter::PairFilter() {
  _matrix.fill(kAllLayers);
}

void PairFilter::SetLayersCollide(int layerA, int layerB, bool collide) {
  auto& rowA = _matrix[static_cast<size_t>(layerA)];
  auto& rowB = _matrix[static_cast<size_t>(layerB)];
  // Both rows change together, which keeps the matrix symmetric.
  rowA = collide ? (rowA | LayerBit(layerB)) : (rowA & ~LayerBit(layerB));
  rowB = collide ? (rowB | LayerBit(layerA)) : (rowB & ~LayerBit(layerA));
}

bool PairFilter::LayersCollide(int layerA, int layerB) const {
  return (_matrix[static_cast<size_t>(layerA)] & LayerBit(layerB)) != 0;
}

bool PairFilter::AnyLayersCollide(LayerMask a, LayerMask b) const {
  // Clears the lowest set bit each round: 0b1010 visits layers 1 and 3.
  for (LayerMask rest = a; rest != 0; rest &= rest - 1) {
    if (_matrix[static_cast<size_t>(std::countr_zero(rest))] & b) return true;
  }
  return false;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const auto& a = ObjectInfo::Of(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
  const auto& b = ObjectInfo::Of(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
  if (a.isTrigger || b.isTrigger) return false;
  if (!a.isDynamic && !b.isDynamic) return false;
  return AnyLayersCollide(a.layers, b.layers);
}

bool PairFilter::TriggerMaySee(const ObjectInfo& trigger, const ObjectInfo& other) const {
  if (!trigger.HasBody() && !other.HasBody()) return false;
  // The test above has ruled out two objects without a body, so equal slots here mean the same
  // real body.
  if (trigger.body == other.body) return false;
  return (CollidesWith(std::countr_zero(trigger.layers)) & other.layers) != 0;
}

}  // namespace engine

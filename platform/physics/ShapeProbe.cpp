/*
 * Finds which parts of collision objects touch one convex shape at a fixed transform. Candidates
 * narrows the objects to those whose bounding boxes overlap the probe's, and Touching then tests
 * the shape, or each child of a compound, by GJK distance. Both append to the caller's vector
 * without clearing it. The shape is held by reference and must outlive the probe, while the
 * transform is copied.
 */
#include "platform/physics/ShapeProbe.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <LinearMath/btAabbUtil2.h>

namespace engine {
namespace {

class CandidateList : public btBroadphaseAabbCallback {
 public:
  explicit CandidateList(std::vector<const btCollisionObject*>& objects) : _objects(objects) {}
  bool process(const btBroadphaseProxy* proxy) override {
    _objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }

 private:
  std::vector<const btCollisionObject*>& _objects;
};

}  // namespace

ShapeProbe::ShapeProbe(const btConvexShape& shape, const btTransform& transform)
    : _shape(shape), _transform(transform) {}

void ShapeProbe::Candidates(btBroadphaseInterface& broadphase,
                            std::vector<const btCollisionObject*>& objects) const {
  btVector3 min;
  btVector3 max;
  _shape.getAabb(_transform, min, max);
  CandidateList list(objects);
  broadphase.aabbTest(min, max, list);
}

void ShapeProbe::Candidates(const std::vector<const btCollisionObject*>& among,
                            std::vector<const btCollisionObject*>& objects) const {
  btVector3 min;
  btVector3 max;
  _shape.getAabb(_transform, min, max);
  for (const btCollisionObject* object : among) {
    const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    // An object without a broadphase proxy has no box to compare, so it is skipped.
    if (proxy != nullptr && TestAabbAgainstAabb2(min, max, proxy->m_aabbMin, proxy->m_aabbMax))
      objects.push_back(object);
  }
}

void ShapeProbe::Touching(const btCollisionObject& object, std::vector<const ObjectPart*>& parts) const {
  const ObjectInfo& info = ObjectInfo::Of(&object);
  const btCollisionShape* shape = object.getCollisionShape();
  if (shape->isCompound()) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
      // The cast is unchecked, so every child of a compound must be convex.
      const auto* child = static_cast<const btConvexShape*>(compound->getChildShape(i));
      // A child's transform is relative to its compound, so the object's world transform goes on
      // the left.
      const btTransform childTransform = object.getWorldTransform() * compound->getChildTransform(i);
      const ObjectPart* part = info.PartAt(i);
      if (part != nullptr && Touches(*child, childTransform)) parts.push_back(part);
    }
  } else if (shape->isConvex()) {
    // Index -1 asks for the part of an object whose shape is not a compound.
    const ObjectPart* part = info.PartAt(-1);
    if (part != nullptr && Touches(*static_cast<const btConvexShape*>(shape), object.getWorldTransform())) {
      parts.push_back(part);
    }
  }
}

bool ShapeProbe::Touches(const btConvexShape& other, const btTransform& otherTransform) const {
  btVector3 guess = otherTransform.getOrigin() - _transform.getOrigin();
  // Shapes with the same origin give a zero vector, which is no direction to start the search
  // from, so the x axis stands in.
  if (guess.fuzzyZero()) guess.setValue(1, 0, 0);
  btGjkEpaSolver2::sResults results;
  if (btGjkEpaSolver2::Distance(&_shape, _transform, &other, otherTransform, guess, results)) {
    // A Bullet sphere has its centre as core and its radius as margin: radii 0.5 and 0.3 touch
    // with centres 0.75 apart (0.75 <= 0.8) but not 0.85 apart.
    return results.distance <= _shape.getMargin() + other.getMargin();
  }
  // The cores overlap, or GJK gave up on shapes that are just touching.
  return true;
}

}  // namespace engine

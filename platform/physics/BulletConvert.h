/*
 * Inline helpers that rebuild vectors, rotations and poses component by component in both
 * directions.
 */
#pragma once

// Conversions between GLM and Bullet maths types. Bullet headers stay inside platform/physics.
#include <LinearMath/btTransform.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/PhysicsTypes.h"

namespace engine {

inline btVector3 ToBullet(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
// Bullet's constructor takes w last, while GLM's takes it first, so the two quaternion conversions
// list their components in different orders.
inline btQuaternion ToBullet(const glm::quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBullet(const Pose& pose) {
  return btTransform(ToBullet(pose.rotation), ToBullet(pose.position));
}

inline glm::vec3 ToGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline glm::quat ToGlm(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}
inline Pose ToPose(const btTransform& t) {
  return {ToGlm(t.getOrigin()), ToGlm(t.getRotation())};
}

// Identity rotation, so the transform only shifts.
inline btTransform Translation(const btVector3& offset) {
  return btTransform(btQuaternion::getIdentity(), offset);
}

}  // namespace engine

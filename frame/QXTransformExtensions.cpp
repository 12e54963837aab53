/*
 * Puts a transform back to a neutral pose, relative to its parent or to the world.
 */
#include "frame/QXTransformExtensions.h"

#include "platform/core/Transform.h"

namespace Brenvik {

engine::Transform& QXTransformExtensions::ResetLocalTransform(engine::Transform& t) {
  t.SetLocalPosition(glm::vec3(0.0f));
  // glm's quaternion constructor takes w first, so this is the identity.
  t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  t.SetLocalScale(glm::vec3(1.0f));
  return t;
}

engine::Transform& QXTransformExtensions::ResetWorldTransform(engine::Transform& t) {
  t.SetPositionAndRotation(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  t.SetLocalScale(glm::vec3(1.0f));
  return t;
}

}  // namespace Brenvik

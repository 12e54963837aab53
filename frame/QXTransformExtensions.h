#pragma once

namespace engine {
class Transform;
}

namespace Brenvik {

// Transform resets; each returns its argument.
class QXTransformExtensions {
 public:
  // Local position zero, local rotation identity, local scale one.
  static engine::Transform& ResetLocalTransform(engine::Transform& t);
  // World position zero, world rotation identity, local scale one.
  static engine::Transform& ResetWorldTransform(engine::Transform& t);
};

}  // namespace Brenvik

#pragma once

// Bullet shapes for the game's collider kinds. Internal to platform/physics.
#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include <memory>

#include "platform/physics/PhysicsTypes.h"

namespace engine {

// Builds the shape at the given object scale. Dimensions are clamped to a small positive minimum, so a
// collider scaled towards zero (a shrink tween) stays valid.
std::unique_ptr<btConvexShape> BuildConvexShape(const ColliderShape& shape, const glm::vec3& scale);

// The shape's centre in its object's frame, scale applied.
glm::vec3 ScaledCenter(const ColliderShape& shape, const glm::vec3& scale);

// Volume at the given scale; weights the children of a compound body for its centre of mass.
float ScaledVolume(const ColliderShape& shape, const glm::vec3& scale);

// The shape with negative dimensions made positive and non-finite values replaced by defaults; logs a
// warning when it had to change anything.
ColliderShape SanitizeShape(const ColliderShape& shape);

}  // namespace engine

/*
 * Works out collider dimensions at an object's scale and builds Bullet shapes from them. Shape
 * building and volume both start from ScaledExtents, so they agree on the clamped size.
 * SanitizeShape works on the unscaled values instead, and is the step that deals with non-finite
 * numbers.
 */
#include "platform/physics/ColliderGeometry.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"

namespace engine {
namespace {

constexpr float kMinExtent = 0.001f;
// Bullet's default margin, but never more than a fraction of a thin box, or the box would grow.
constexpr float kMaxBoxMargin = 0.04f;

struct Extents {
  glm::vec3 halfSize{0.5f};
  float radius = 0.5f;
  float height = 2.0f;
};

Extents ScaledExtents(const ColliderShape& shape, const glm::vec3& scale) {
  const glm::vec3 s = glm::abs(scale);
  Extents e;
  // Half sizes are computed for every kind but read only for boxes. Size 2 at scale -3 gives 3;
  // size 0 gives kMinExtent.
  e.halfSize = glm::max(glm::abs(shape.size * s) * 0.5f, glm::vec3(kMinExtent));
  switch (shape.kind) {
    case ColliderShape::Kind::Box:
      break;
    case ColliderShape::Kind::Sphere:
      // A sphere stays round under uneven scale by following the largest axis: radius 0.5 at (1,
      // 2, 3) becomes 1.5.
      e.radius = std::max(std::abs(shape.radius) * std::max({s.x, s.y, s.z}), kMinExtent);
      break;
    case ColliderShape::Kind::Capsule:
      e.radius = std::max(std::abs(shape.radius) * std::max(s.x, s.z), kMinExtent);
      // The height never drops below the diameter, so the distance between cap centres cannot go
      // negative. Radius 0.5 and height 2 at scale (3, 1, 1) give radius 1.5 and height 3, which
      // is a sphere.
      e.height = std::max(std::abs(shape.height) * s.y, 2.0f * e.radius);
      break;
  }
  return e;
}

bool IsFinite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

std::unique_ptr<btConvexShape> BuildConvexShape(const ColliderShape& shape, const glm::vec3& scale) {
  const Extents e = ScaledExtents(shape, scale);
  switch (shape.kind) {
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(e.radius);
    case ColliderShape::Kind::Capsule:
      // Bullet's capsule height is the distance between the cap centres.
      return std::make_unique<btCapsuleShape>(e.radius, e.height - 2.0f * e.radius);
    case ColliderShape::Kind::Box:
      break;
  }
  auto box = std::make_unique<btBoxShape>(ToBullet(e.halfSize));
  const float smallest = std::min({e.halfSize.x, e.halfSize.y, e.halfSize.z});
  // A smallest half size of 0.02 gets a margin of 0.005; from 0.16 upwards the cap of 0.04
  // applies.
  box->setMargin(std::min(kMaxBoxMargin, smallest * 0.25f));
  return box;
}

// The scale keeps its sign here, so a mirrored object carries its centre to the other side.
glm::vec3 ScaledCenter(const ColliderShape& shape, const glm::vec3& scale) {
  return shape.center * scale;
}

float ScaledVolume(const ColliderShape& shape, const glm::vec3& scale) {
  const Extents e = ScaledExtents(shape, scale);
  const float pi = glm::pi<float>();
  switch (shape.kind) {
    case ColliderShape::Kind::Sphere:
      return 4.0f / 3.0f * pi * e.radius * e.radius * e.radius;
    case ColliderShape::Kind::Capsule:
      // The cylinder between the cap centres, plus the two half-sphere caps as one sphere.
      return pi * e.radius * e.radius * (e.height - 2.0f * e.radius) +
             4.0f / 3.0f * pi * e.radius * e.radius * e.radius;
    case ColliderShape::Kind::Box:
      break;
  }
  // Three half sizes, each doubled, give the factor 8.
  return 8.0f * e.halfSize.x * e.halfSize.y * e.halfSize.z;
}

ColliderShape SanitizeShape(const ColliderShape& shape) {
  const ColliderShape defaults{};
  ColliderShape clean = shape;
  clean.center = IsFinite(shape.center) ? shape.center : defaults.center;
  // One non-finite component replaces the whole vector, not just that component.
  clean.size = IsFinite(shape.size) ? glm::abs(shape.size) : defaults.size;
  clean.radius = std::isfinite(shape.radius) ? std::abs(shape.radius) : defaults.radius;
  clean.height = std::isfinite(shape.height) ? std::abs(shape.height) : defaults.height;
  // NaN is unequal to everything, so a replaced NaN counts as a change.
  const bool changed = clean.center != shape.center || clean.size != shape.size ||
                       clean.radius != shape.radius || clean.height != shape.height;
  if (changed) LogWarning("[Physics] collider shape had negative or non-finite dimensions; corrected");
  return clean;
}

}  // namespace engine

#include "player/CameraCollision.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/Fields.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"

namespace Brenvik {

void CameraCollision::VisitFields(engine::FieldVisitor& fields) {
  fields("pivot", pivot)("radius", radius)("mask", mask)("easeOutSpeed", easeOutSpeed);
}

void CameraCollision::Start() {
  // Read here, not in the creation step: the player puts the camera on the character in its own.
  _restPosition = GetTransform().LocalPosition();
  _distance = RestDistance();
  _started = true;
}

float CameraCollision::RestDistance() const {
  return glm::length(_restPosition - pivot);
}

void CameraCollision::LateUpdate() {
  engine::Transform& transform = GetTransform();
  const engine::Transform* parent = transform.Parent();
  const float rest = RestDistance();
  if (!_started || !parent || !(rest > 0.0f)) return;
  const float clear = ClearDistance(*parent);
  if (clear < _distance)
    _distance = clear;
  else
    _distance = std::min(clear, _distance + easeOutSpeed * GetWorld().GetTime().DeltaTime());
  transform.SetLocalPosition(pivot + (_restPosition - pivot) * (_distance / rest));
}

float CameraCollision::ClearDistance(const engine::Transform& parent) const {
  const float rest = RestDistance();
  engine::PhysicsSystem* physics = engine::PhysicsSystem::Of(GetWorld());
  if (!physics) return rest;
  const glm::vec3 from = parent.TransformPoint(pivot);
  const glm::vec3 to = parent.TransformPoint(_restPosition);
  const float length = glm::distance(from, to);
  if (!(length > 0.0f)) return rest;
  const auto hit = physics->SphereCast(from, radius, to - from, length, mask);
  if (!hit) return rest;
  // The cast runs in world units; the camera's line is in the parent's, which a scaled character stretches.
  return std::clamp(hit->distance / length, 0.0f, 1.0f) * rest;
}

}  // namespace Brenvik

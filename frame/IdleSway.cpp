/*
 * Start records the rest pose and a phase taken from the world position, and Update computes each
 * frame's pose from that rest pose rather than from the last frame, so errors do not build up.
 */
#include "frame/IdleSway.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/core/Fields.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace Brenvik {

void IdleSway::VisitFields(engine::FieldVisitor& fields) {
  fields("angle", angle)("axis", axis)("scaleAmount", scaleAmount)("period", period);
}

void IdleSway::Start() {
  engine::Transform& transform = GetTransform();
  _restRotation = transform.LocalRotation();
  _restScale = transform.LocalScale();
  const glm::vec3 at = transform.Position();
  _phase = std::fmod(at.x * 0.37f + at.z * 0.61f, glm::two_pi<float>());
}

void IdleSway::Update() {
  // Written as a negation so that a NaN period is refused along with zero and negative ones.
  if (!(period > 0.0f)) return;
  const double time = GetWorld().GetTime().GameTime();
  const float wave = std::sin(static_cast<float>(time * glm::two_pi<double>() / period) + _phase);
  engine::Transform& transform = GetTransform();
  // A zero axis cannot be normalized, so it turns the lean off.
  if (angle != 0.0f && glm::length(axis) > 0.0f)
    transform.SetLocalRotation(_restRotation *
                               glm::angleAxis(glm::radians(angle * wave), glm::normalize(axis)));
  // With scaleAmount 0.1 the scale runs between 0.9 and 1.1 of its rest value.
  if (scaleAmount != 0.0f) transform.SetLocalScale(_restScale * (1.0f + scaleAmount * wave));
}

}  // namespace Brenvik

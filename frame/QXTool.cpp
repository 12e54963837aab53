/*
 * Animates values over frames, searches for the nearest object and turns transforms. Both
 * MoveValue routines advance a value through StepTowards, using the clock's current frame delta.
 * The tag searches first collect colliders with Overlap and then let Closest filter and rank them,
 * with an optional facing transform that rules out what lies behind. Nothing is kept between
 * calls, so a null result simply means that no candidate passed.
 */
#include "frame/QXTool.h"

#include "platform/core/Maths.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Maths.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace Brenvik {
namespace {

// The remaining time is a float sum of frame deltas; the same tolerance as the engine's waits keeps the
// residue of that sum from costing an extra frame.
constexpr float kTimeTolerance = 1e-6f;

}  // namespace

// Lands exactly on the target instead of overshooting: from 9 towards 10 a step of 3 gives 10,
// while from 2 towards 10 it gives 5.
float QXTool::StepTowards(float value, float target, float step) {
  if (std::abs(target - value) <= step) return target;
  return target - value >= 0.0f ? value + step : value - step;
}

engine::Routine QXTool::MoveValue(const engine::Time& time, std::function<void(float)> callback, float start,
                                  float target, float duration) {
  if (!(duration > 0.0f)) co_return;
  const float speed = std::abs(start - target) / duration;
  float value = start;
  // The first callback comes before any wait and already includes one frame's step. From 0 to 10
  // in 1 second with frames of 0.25, the speed is 10 and the callback gets 2.5, 5, 7.5 and 10.
  for (float t = duration; t > kTimeTolerance;) {
    const float dt = time.DeltaTime();
    value = StepTowards(value, target, speed * dt);
    if (callback) callback(value);
    t -= dt;
    co_await engine::WaitFrame{};
  }
}

engine::Routine QXTool::MoveValue(const engine::Time& time, std::function<void(float)> callback,
                                  AnimationCurve curve, float start, float target, float duration) {
  if (!(duration > 0.0f)) co_return;
  const float distance = std::abs(start - target);
  const float speed = distance / duration;
  float value = start;
  for (float t = duration; t > kTimeTolerance;) {
    const float dt = time.DeltaTime();
    // The value itself moves linearly and only measures progress; the curve is applied to the
    // result. From 10 to 20, a value of 15 is progress 0.5, and a curve giving 0.25 there passes
    // 12.5 to the callback.
    value = StepTowards(value, target, speed * dt);
    // With start equal to target there is no way to go: the animation counts as complete.
    const float progress = distance > 0.0f ? std::abs(value - start) / distance : 1.0f;
    if (callback) callback(start + curve.Evaluate(progress) * (target - start));
    t -= dt;
    co_await engine::WaitFrame{};
  }
}

engine::Transform* QXTool::GetClosestTransform(const std::vector<engine::Transform*>& transforms,
                                               const glm::vec3& position) {
  engine::Transform* best = nullptr;
  float bestDistance = 0.0f;
  for (engine::Transform* candidate : transforms) {
    if (!candidate) continue;
    const float distance = glm::distance(candidate->Position(), position);
    // The null test lets the first usable candidate in whatever its distance, and the strict
    // comparison keeps the earlier one on a tie.
    if (!best || distance < bestDistance) {
      best = candidate;
      bestDistance = distance;
    }
  }
  return best;
}

void QXTool::Turn(engine::Transform& origin, const glm::vec3& target, float speed) {
  const glm::vec3 direction = engine::SafeNormalize(target - origin.Position());
  const glm::quat desired = engine::LookRotation(direction);
  const glm::quat current = origin.Rotation();
  // A quaternion and its negative are the same rotation, hence the absolute value. The cap at 1
  // keeps rounding from pushing acos out of its domain, which would give NaN.
  const float c = std::min(std::abs(glm::dot(current, desired)), 1.0f);
  // Snaps to the goal when less than about 0.16 degrees remain.
  if (c > 0.999999f) {
    origin.SetRotation(desired);
    return;
  }
  const float angle = glm::degrees(2.0f * std::acos(c));
  if (angle == 0.0f) {
    origin.SetRotation(desired);
    return;
  }
  const float dt = origin.GetWorld().GetTime().DeltaTime();
  // The fraction is this frame's degrees over the degrees left: with 90 left, speed 180 and a
  // frame of 0.1 seconds it is 18 / 90 = 0.2. The cap at 1 stops the turn at the goal instead of
  // past it.
  origin.SetRotation(engine::SlerpUnclamped(current, desired, std::min(1.0f, speed * dt / angle)));
}

std::vector<engine::Collider*> QXTool::Overlap(engine::World& world, const glm::vec3& origin,
                                               float distance) {
  engine::PhysicsSystem* physics = engine::PhysicsSystem::Of(world);
  return physics ? physics->OverlapSphere(origin, distance) : std::vector<engine::Collider*>{};
}

// Ranks by the object's position, not by the collider's surface, so a large collider that touches
// the sphere can still lose to a small one centred nearer.
engine::Transform* QXTool::Closest(const std::vector<engine::Collider*>& colliders, std::string_view tag,
                                   const glm::vec3& origin, const engine::Transform* facing) {
  engine::Transform* best = nullptr;
  float bestDistance = 0.0f;
  for (engine::Collider* collider : colliders) {
    if (!collider->GetGameObject().CompareTag(tag)) continue;
    engine::Transform& candidate = collider->GetTransform();
    if (facing) {
      const glm::vec3 direction = engine::SafeNormalize(candidate.Position() - facing->Position());
      if (glm::dot(direction, facing->Forward()) < 0.0f) continue;
    }
    const float d = glm::distance(candidate.Position(), origin);
    if (!best || d < bestDistance) {
      best = &candidate;
      bestDistance = d;
    }
  }
  return best;
}

engine::Transform* QXTool::FindClosestTransform(engine::World& world, std::string_view tag,
                                                const glm::vec3& origin, float distance) {
  return Closest(Overlap(world, origin, distance), tag, origin, nullptr);
}

engine::Transform* QXTool::FindNearestForwardTarget(std::string_view tag, engine::Transform& transform,
                                                    float distance) {
  const glm::vec3 origin = transform.Position();
  return Closest(Overlap(transform.GetWorld(), origin, distance), tag, origin, &transform);
}

void QXTool::SetRendererColor(engine::MeshRenderer& renderer, const glm::vec4& color) {
  renderer.SetFadeColor(color);
}

}  // namespace Brenvik

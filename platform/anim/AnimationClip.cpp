/*
 * Evaluates keyframed clips and finds the events a time step passes. A state's running time goes
 * through ClipTime to become a time within the clip, and Sample evaluates the curves there into a
 * pose array indexed by channel. ReadPose, WritePose and BlendPose move and mix such values, with
 * rotations packed as quaternions in x, y, z, w order. CollectEvents works on the unwrapped state
 * time instead, so that it can see loop borders.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Maths.h"
#include "platform/core/Transform.h"

namespace engine {
namespace {

// A clock that runs for longer than this many loops in one step fires each event this often at most:
// a runaway frame must not turn into a runaway loop.
constexpr double kMaxLoopsPerStep = 1000.0;

glm::quat ToQuat(const PoseValue& value) {
  // The glm constructor takes w first, while PoseValue stores it last.
  return glm::quat(value.w, value.x, value.y, value.z);
}

PoseValue FromQuat(const glm::quat& q) {
  return PoseValue(q.x, q.y, q.z, q.w);
}

float Shape(Interpolation interpolation, float t) {
  switch (interpolation) {
    case Interpolation::Smooth:
      // Eases in and out with zero slope at both ends: t = 0.25 gives 0.0625 * 2.5 = 0.15625.
      return t * t * (3.0f - 2.0f * t);
    case Interpolation::Step:
      // Holds the earlier key's value until the next key's time is reached.
      return 0.0f;
    case Interpolation::Linear:
      break;
  }
  return t;
}

}  // namespace

PoseValue ReadPose(const Transform& transform, PoseProperty property) {
  switch (property) {
    case PoseProperty::Rotation:
      return FromQuat(transform.LocalRotation());
    case PoseProperty::Scale:
      return PoseValue(transform.LocalScale(), 0.0f);
    case PoseProperty::Position:
      break;
  }
  return PoseValue(transform.LocalPosition(), 0.0f);
}

void WritePose(Transform& transform, PoseProperty property, const PoseValue& value) {
  switch (property) {
    case PoseProperty::Rotation:
      transform.SetLocalRotation(ToQuat(value));
      return;
    case PoseProperty::Scale:
      transform.SetLocalScale(glm::vec3(value));
      return;
    case PoseProperty::Position:
      transform.SetLocalPosition(glm::vec3(value));
      return;
  }
}

PoseValue BlendPose(PoseProperty property, const PoseValue& from, const PoseValue& to, float weight) {
  if (weight <= 0.0f) return from;
  if (weight >= 1.0f) return to;
  // Rotations are interpolated as quaternions; mixing the four components linearly would not keep
  // unit length.
  if (property == PoseProperty::Rotation) return FromQuat(SlerpUnclamped(ToQuat(from), ToQuat(to), weight));
  return from + (to - from) * weight;
}

glm::vec3 AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return glm::vec3(0.0f);
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Keys must be sorted by time. The two returns above leave a time strictly between the first and
  // last key, so the key found has a predecessor. A time equal to a middle key picks that key as
  // a, with t = 0.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe& key) { return t < key.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float span = b.time - a.time;
  const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
  return a.value + (b.value - a.value) * Shape(interpolation, t);
}

float AnimationClip::ClipTime(double stateTime, bool looping) const {
  if (length <= 0.0f || stateTime <= 0.0) return 0.0f;
  if (!looping) return static_cast<float>(std::min(stateTime, static_cast<double>(length)));
  // With length 2, a state time of 5 wraps to 1, and exactly 2 wraps to 0; without looping both
  // stay at 2.
  return static_cast<float>(std::fmod(stateTime, static_cast<double>(length)));
}

void AnimationClip::Sample(float time, const std::vector<PoseValue>& rest,
                           std::vector<PoseValue>& pose) const {
  for (const ClipCurve& curve : curves) {
    const glm::vec3 raw = curve.curve.Evaluate(time);
    // The channel indexes both arrays, so pose must cover every channel used, and rest every
    // relative one. Slots without a curve keep what pose already held.
    const auto slot = static_cast<std::size_t>(curve.channel);
    PoseValue value;
    switch (curve.property) {
      case PoseProperty::Rotation: {
        const glm::quat turn = EulerToQuat(raw);
        // A relative turn is multiplied on the right, so it acts in the rest pose's own axes.
        value = FromQuat(curve.relative ? ToQuat(rest[slot]) * turn : turn);
        break;
      }
      case PoseProperty::Scale:
        value = PoseValue(curve.relative ? glm::vec3(rest[slot]) * raw : raw, 0.0f);
        break;
      case PoseProperty::Position:
        value = PoseValue(curve.relative ? glm::vec3(rest[slot]) + raw : raw, 0.0f);
        break;
    }
    pose[slot] = value;
  }
}

void AnimationClip::CollectEvents(double from, double to, bool includeFrom, bool looping,
                                  std::vector<const std::string*>& out) const {
  if (events.empty() || to < from) return;
  // The start is excluded by default so that consecutive steps sharing a border do not fire an
  // event twice; includeFrom lets a step also catch an event exactly at its start.
  const auto passes = [&](double at) { return (at > from || (includeFrom && at >= from)) && at <= to; };
  if (!looping || length <= 0.0f) {
    for (const AnimationEvent& event : events)
      if (passes(event.time)) out.push_back(&event.function);
    return;
  }
  const double period = length;
  const double firstLoop = std::floor(from / period);
  const double lastLoop = std::min(std::floor(to / period), firstLoop + kMaxLoopsPerStep);
  // Each loop shifts the events by one period. With length 2 and an event at 0.5, a step from 1.9
  // to 2.6 covers loops 0 and 1: 0.5 is already past, and 2.5 fires.
  for (double loopIndex = firstLoop; loopIndex <= lastLoop; loopIndex += 1.0) {
    for (const AnimationEvent& event : events)
      if (passes(loopIndex * period + event.time)) out.push_back(&event.function);
  }
}

}  // namespace engine

/*
 * Keeps keyframes sorted by time and interpolates linearly between neighbours. The constructor,
 * AddKey and reading from content each end in Sort, because Evaluate relies on that order for its
 * end tests and binary search.
 */
#include "frame/AnimationCurve.h"

#include <algorithm>

#include "platform/core/Fields.h"

namespace Brenvik {

void AnimationCurve::Keyframe::VisitFields(engine::FieldVisitor& fields) {
  fields("time", time)("value", value);
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
  Sort();
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  return AnimationCurve({{timeStart, valueStart}, {timeEnd, valueEnd}});
}

void AnimationCurve::AddKey(float time, float value) {
  _keys.push_back({time, value});
  Sort();
}

void AnimationCurve::Sort() {
  // A stable sort keeps keys of equal time in the order given, so two such keys make a step in the
  // curve.
  std::stable_sort(_keys.begin(), _keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) return 0.0f;
  if (time <= _keys.front().time) return _keys.front().value;
  if (time >= _keys.back().time) return _keys.back().value;
  // The end tests leave a time inside the key range, so both next and the key before it exist.
  // With keys (0, 0) and (2, 10), time 0.5 gives 0 + 10 * 0.25 = 2.5.
  const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                     [](float t, const Keyframe& key) { return t < key.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  return a.value + (b.value - a.value) * ((time - a.time) / span);
}

void AnimationCurve::VisitFields(engine::FieldVisitor& fields) {
  fields("keys", _keys);
  if (fields.Reading()) Sort();
}

}  // namespace Brenvik

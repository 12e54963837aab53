#pragma once

#include <vector>

namespace engine {
class FieldVisitor;
}

namespace Brenvik {

// An editable curve: keyframes (time, value) joined by straight lines and held flat beyond the first
// and last key. Enough for the shaping curves designers give the value animator.
class AnimationCurve {
 public:
  struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    void VisitFields(engine::FieldVisitor& fields);
  };

  AnimationCurve() = default;
  // Keys in any order; they are kept sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);
  // The straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

  // 0 for a curve without keys.
  float Evaluate(float time) const;
  void AddKey(float time, float value);
  const std::vector<Keyframe>& Keys() const { return _keys; }

  void VisitFields(engine::FieldVisitor& fields);

 private:
  void Sort();
  std::vector<Keyframe> _keys;
};

}  // namespace Brenvik

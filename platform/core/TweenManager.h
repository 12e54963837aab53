#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Maths.h"
#include "platform/core/Tween.h"
#include "platform/core/TweenPool.h"

namespace engine {

class Object;
class Random;
class Time;
class Transform;

enum class RotateMode {
  Fast,           // to the end rotation by the shortest way
  FastBeyond360,  // Euler angles blended as numbers, so 0 → 360 turns a whole circle
};

template <class T>
T BlendTweenValue(const T& from, const T& to, float progress) {
  return from + (to - from) * progress;
}
template <>
inline glm::quat BlendTweenValue(const glm::quat& from, const glm::quat& to, float progress) {
  return SlerpUnclamped(from, to, progress);
}

// A tween over any value: a getter reads the start, a setter writes each step.
template <class T>
class ValueTween final : public Tween {
 public:
  std::function<T()> getter;
  std::function<void(const T&)> setter;
  T from{};
  T to{};

  void Begin() override {
    from = getter();
    if constexpr (std::is_same_v<T, glm::quat>) {
      change = to * glm::inverse(from);
    } else {
      if (relative) to = from + to;
      change = to - from;
    }
  }
  void Apply(float progress) override { setter(BlendTweenValue(from, to, progress)); }
  // Incremental loops carry on from where the last loop ended by the same change (for rotations, the
  // same turn applied again).
  void Increment() override {
    from = to;
    if constexpr (std::is_same_v<T, glm::quat>)
      to = glm::normalize(change * to);
    else
      to = to + change;
  }

 private:
  T change{};
};

// Runs the world's tweens once per frame, after the routines. A tween reads its start value in the first
// tween phase after it was made (or after its delay) and ends in the first frame in which d seconds of
// game time (real time when unscaled) have passed since it was made: a tween made during a frame
// advances from the next frame on, one made between frames already in the next frame.
class TweenManager {
 public:
  TweenManager(const Time& time, Random& random) : _time(time), _random(random) {}

  TweenHandle Add(const Object& target, std::shared_ptr<Tween> tween);

  template <class T>
  TweenHandle To(const Object& target, std::function<T()> getter, std::function<void(const T&)> setter, T end,
                 float duration) {
    auto tween = Make<ValueTween<T>>();
    tween->getter = std::move(getter);
    tween->setter = std::move(setter);
    tween->to = end;
    tween->duration = duration;
    return Add(target, std::move(tween));
  }

  // A float from `from` to `to` handed to `setter` each step, owned by `owner`.
  TweenHandle Float(const Object& owner, float from, float to, float duration,
                    std::function<void(float)> setter);

  TweenHandle Move(Transform& transform, const glm::vec3& position, float duration);
  TweenHandle MoveLocal(Transform& transform, const glm::vec3& position, float duration);
  // One axis of the world position (0 = x, 1 = y, 2 = z).
  TweenHandle MoveAxis(Transform& transform, int axis, float value, float duration);
  TweenHandle MoveLocalAxis(Transform& transform, int axis, float value, float duration);
  TweenHandle Rotate(Transform& transform, const glm::quat& rotation, float duration);
  TweenHandle RotateEuler(Transform& transform, const glm::vec3& euler, float duration,
                          RotateMode mode = RotateMode::Fast);
  TweenHandle LocalRotateEuler(Transform& transform, const glm::vec3& euler, float duration,
                               RotateMode mode = RotateMode::Fast);
  // Turns the object to face `point`, about the vertical axis only.
  TweenHandle LookAt(Transform& transform, const glm::vec3& point, float duration);
  TweenHandle Scale(Transform& transform, const glm::vec3& scale, float duration);
  TweenHandle Scale(Transform& transform, float scale, float duration);
  // Shakes the local rotation around its value at start-up and returns to it. `strength` in degrees
  // per axis, `vibrato` shakes per second, `randomness` in degrees (0 to 180) of how far each shake's
  // direction may stray from the alternating one.
  TweenHandle ShakeRotation(Transform& transform, float duration, const glm::vec3& strength, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);

  // Kills every tween of `target`; with `complete` each jumps to its end and fires its completion.
  // Returns how many were killed.
  int Kill(const Object& target, bool complete = false);
  bool IsTweening(const Object& target) const;
  std::size_t Count() const;

  // The tween phase of a frame.
  void Run();

 private:
  template <class T>
  std::shared_ptr<T> Make() {
    return std::allocate_shared<T>(TweenPoolAllocator<T>(_pool));
  }
  void Advance(Tween& tween);
  void Finish(Tween& tween);
  void Compact();

  const Time& _time;
  Random& _random;
  std::shared_ptr<TweenPool> _pool = std::make_shared<TweenPool>();
  std::vector<std::shared_ptr<Tween>> _tweens;
  int _running = 0;
};

}  // namespace engine

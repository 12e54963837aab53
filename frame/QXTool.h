#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "frame/AnimationCurve.h"
#include "platform/core/Routine.h"

namespace engine {
class Time;
class Transform;
}  // namespace engine

namespace Brenvik {

// Tools the game components share. Stateless.
class QXTool {
 public:
  // A routine to start on a component: moves a value from `start` to `target` at constant speed over
  // `duration` seconds of game time, calling `callback` once per frame (the last call passes `target`).
  // With a duration of 0 or less the callback is never called. `time` is the owner's world clock.
  static engine::Routine MoveValue(const engine::Time& time, std::function<void(float)> callback, float start,
                                   float target, float duration);
  // The same, with the progress (0 to 1) shaped by `curve`: the callback gets start + c(p) * (target -
  // start).
  static engine::Routine MoveValue(const engine::Time& time, std::function<void(float)> callback,
                                   AnimationCurve curve, float start, float target, float duration);

  // The transform nearest to `position`; of equal distances the first wins. Null entries are skipped.
  static engine::Transform* GetClosestTransform(const std::vector<engine::Transform*>& transforms,
                                                const glm::vec3& position);

  // One frame's step of turning `origin` towards `target` at `speed` degrees per second of game time.
  static void Turn(engine::Transform& origin, const glm::vec3& target, float speed);

 private:
  static float StepTowards(float value, float target, float step);
};

}  // namespace Brenvik

#pragma once

#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"

namespace engine {

// The running state of one layer of a controller: the current state and its clock, and the cross-fade
// into it. A cross-fade starts from the layer's pose at the moment the transition was taken, frozen, and
// blends into the new state as that state plays; the new state is the current state from the start.
// Transitions are looked at during a cross-fade too, so a trigger can interrupt one.
class LayerPlayback {
 public:
  void Reset(const AnimatorController& controller, int layer);
  // Jumps to `state` at `time` seconds of its clock, without a fade.
  void Jump(int state, double time);
  // Starts a cross-fade of `duration` seconds into `state` from the layer's pose in `pose`.
  void CrossFade(int state, float duration, const std::vector<PoseValue>& pose);

  // Advances the state clock by `delta` seconds (before the state's own speed), appends the animation
  // events passed, then takes the first transition whose conditions hold (at most one per step),
  // consuming the triggers it tested. `values` holds one value per controller parameter.
  void Advance(float delta, std::vector<float>& values, const std::vector<PoseValue>& rest,
               std::vector<PoseValue>& scratch, std::vector<const std::string*>& events);
  // Writes this layer's channels into `pose`.
  void Sample(const std::vector<PoseValue>& rest, std::vector<PoseValue>& pose) const;

  int State() const { return _state; }
  const std::string& StateName() const;
  bool InTransition() const { return _fadeDuration > 0.0f && _fadeElapsed < _fadeDuration; }
  // Clock of the current state in clip lengths: 2.5 is halfway through the third loop.
  double NormalizedTime() const;

 private:
  const AnimatorLayer& Layer() const;
  const AnimatorState& CurrentState() const;
  bool ExitTimeReached(const AnimatorTransition& transition) const;
  bool ConditionsHold(const AnimatorTransition& transition, const std::vector<float>& values) const;
  void Take(const AnimatorTransition& transition, std::vector<float>& values,
            const std::vector<PoseValue>& rest, std::vector<PoseValue>& scratch);

  const AnimatorController* _controller = nullptr;
  int _layer = 0;
  int _state = 0;
  double _time = 0.0;          // seconds of clip time since the state started
  double _previousTime = 0.0;  // the clock before the last step
  bool _fresh = true;          // the clock has not moved since the state started: events at its start are due
  float _fadeElapsed = 0.0f;
  float _fadeDuration = 0.0f;
  std::vector<PoseValue> _fadeFrom;  // by channel; only this layer's channels are meaningful
};

}  // namespace engine

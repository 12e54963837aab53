/*
 * Plays one layer of an animator controller: it keeps a clock for the current state, decides when
 * to leave that state and produces the layer's pose. Reset binds the controller and has to come
 * first, because the other methods index into its layers, states and channels. Advance then moves
 * the clock, gathers events and takes at most one transition, which either jumps or starts a
 * cross-fade from a sampled pose. Sample turns the clock and fade progress into channel values
 * without changing either. Parameter values belong to the caller, and taking a transition writes
 * to them.
 */
#include "platform/anim/LayerPlayback.h"

#include <algorithm>
#include <cmath>

namespace engine {

void LayerPlayback::Reset(const AnimatorController& controller, int layer) {
  _controller = &controller;
  _layer = layer;
  // Sized for every channel of the controller, not just this layer's, so channel numbers index it
  // directly.
  _fadeFrom.assign(controller.channels.size(), PoseValue(0.0f));
  Jump(Layer().defaultState, 0.0);
}

void LayerPlayback::Jump(int state, double time) {
  _state = state;
  // Both clocks start equal, so the next step collects events from here on and not from the
  // previous state's time.
  _time = _previousTime = std::max(0.0, time);
  _fresh = true;
  _fadeElapsed = _fadeDuration = 0.0f;
}

void LayerPlayback::CrossFade(int state, float duration, const std::vector<PoseValue>& pose) {
  for (int channel : Layer().channels)
    _fadeFrom[static_cast<std::size_t>(channel)] = pose[static_cast<std::size_t>(channel)];
  // Jump zeroes the fade fields, so the duration has to be set after it.
  Jump(state, 0.0);
  _fadeDuration = duration;
}

const AnimatorLayer& LayerPlayback::Layer() const {
  return _controller->layers[static_cast<std::size_t>(_layer)];
}

const AnimatorState& LayerPlayback::CurrentState() const {
  return Layer().states[static_cast<std::size_t>(_state)];
}

const std::string& LayerPlayback::StateName() const {
  return CurrentState().name;
}

double LayerPlayback::NormalizedTime() const {
  const AnimationClip* clip = _controller ? _controller->ClipOf(CurrentState()) : nullptr;
  // Without a clip, or with one of no length, the state counts as played through once.
  if (!clip || clip->length <= 0.0f) return 1.0;
  return _time / clip->length;
}

void LayerPlayback::Advance(float delta, std::vector<float>& values, const std::vector<PoseValue>& rest,
                            std::vector<PoseValue>& scratch, std::vector<const std::string*>& events) {
  // Events are collected before transitions are tested, so a state that is left in this step still
  // delivers those it passed.
  const AnimatorState& state = CurrentState();
  _previousTime = _time;
  _time += static_cast<double>(delta) * state.speed;
  if (const AnimationClip* clip = _controller->ClipOf(state)) {
    // A clip that does not loop has no events beyond its end, however long its state lasts.
    clip->CollectEvents(_previousTime, _time, _fresh, state.loop, events);
  }
  _fresh = false;
  // The fade runs on plain delta; the state's speed affects only its clip clock.
  if (_fadeDuration > 0.0f) _fadeElapsed += delta;

  // List order is priority: the first transition that passes every test wins, and the state it
  // enters starts at 0 without any of this step's time.
  for (const AnimatorTransition& transition : Layer().transitions) {
    const bool any = transition.from == AnimatorTransition::kAnyState;
    if (!any && transition.from != _state) continue;
    if (any && !transition.canTransitionToSelf && transition.to == _state) continue;
    if (transition.hasExitTime && !ExitTimeReached(transition)) continue;
    if (!ConditionsHold(transition, values)) continue;
    Take(transition, values, rest, scratch);
    return;
  }
}

bool LayerPlayback::ExitTimeReached(const AnimatorTransition& transition) const {
  const AnimationClip* clip = _controller->ClipOf(CurrentState());
  if (!clip || clip->length <= 0.0f) return true;
  const double now = _time / clip->length;
  // Here the whole clock counts, so an exit time of 2.5 is reached midway through the third loop
  // and stays reached while the conditions are still false.
  if (!CurrentState().loop || transition.exitTime >= 1.0f) return now >= transition.exitTime;
  // Looping with an exit time below one loop: due each time the clock passes that fraction of a loop.
  const double before = _previousTime / clip->length;
  const double mark = transition.exitTime;
  // With mark 0.75, a step from 1.7 to 1.8 gives floor(1.05) = 1 against floor(0.95) = 0 and is
  // due; the next step, 1.8 to 1.9, gives 1 against 1 and is not.
  return std::floor(now - mark) > std::floor(before - mark);
}

// An empty condition list holds, which leaves the exit time as the only gate.
bool LayerPlayback::ConditionsHold(const AnimatorTransition& transition,
                                   const std::vector<float>& values) const {
  for (const TransitionCondition& condition : transition.conditions) {
    const float value = values[static_cast<std::size_t>(condition.parameter)];
    bool holds = false;
    switch (condition.mode) {
      case ConditionMode::If:
        holds = value != 0.0f;
        break;
      case ConditionMode::IfNot:
        holds = value == 0.0f;
        break;
      case ConditionMode::Greater:
        holds = value > condition.threshold;
        break;
      case ConditionMode::Less:
        holds = value < condition.threshold;
        break;
      case ConditionMode::Equals:
        holds = value == condition.threshold;
        break;
      case ConditionMode::NotEqual:
        holds = value != condition.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

void LayerPlayback::Take(const AnimatorTransition& transition, std::vector<float>& values,
                         const std::vector<PoseValue>& rest, std::vector<PoseValue>& scratch) {
  // Only triggers named by the transition being taken are reset; others stay set for later steps.
  for (const TransitionCondition& condition : transition.conditions)
    if (_controller->parameters[static_cast<std::size_t>(condition.parameter)].type == ParameterType::Trigger)
      values[static_cast<std::size_t>(condition.parameter)] = 0.0f;
  if (transition.duration <= 0.0f) {
    Jump(transition.to, 0.0);
    return;
  }
  // The pose must be sampled before CrossFade replaces the state and clock. During a running fade
  // this yields the blended pose, so an interruption continues from there.
  Sample(rest, scratch);
  CrossFade(transition.to, transition.duration, scratch);
}

void LayerPlayback::Sample(const std::vector<PoseValue>& rest, std::vector<PoseValue>& pose) const {
  const AnimatorLayer& layer = Layer();
  // Starting from rest keeps channels the clip does not drive from holding values left in the
  // buffer.
  for (int channel : layer.channels)
    pose[static_cast<std::size_t>(channel)] = rest[static_cast<std::size_t>(channel)];
  const AnimatorState& state = CurrentState();
  if (const AnimationClip* clip = _controller->ClipOf(state))
    clip->Sample(clip->ClipTime(_time, state.loop), rest, pose);
  if (!InTransition()) return;
  // 0.05 s into a 0.2 s fade gives 0.25. InTransition has already ruled out a zero duration.
  const float weight = _fadeElapsed / _fadeDuration;
  for (int channel : layer.channels) {
    const auto slot = static_cast<std::size_t>(channel);
    pose[slot] = BlendPose(_controller->channels[slot].property, _fadeFrom[slot], pose[slot], weight);
  }
}

}  // namespace engine

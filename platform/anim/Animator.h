#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/LayerPlayback.h"
#include "platform/core/AssetRef.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace engine {

class Transform;

// Plays an AnimatorController on the parts of a model: the child objects named by the controller's part
// paths, found below this object once (and again after Rebind). Every frame, in Update and in game time
// (real time with `unscaledTime`), each layer's clock advances, the first transition whose conditions
// hold is taken, and the blended pose is written to the parts' local transforms. Only the values some
// clip of the controller drives are written; a state that does not drive one of them holds it at its rest
// value, the part's local value when the animator bound it. Everything else (a tweened head size, the
// object's own pose) is left to its owners.
//
// As in common engines, an animator that is disabled (or whose object is deactivated) starts over when
// enabled again, as after Rebind, unless `keepStateOnDisable` is set.
//
// Parameters follow common engines: a trigger stays set until a transition that tests it is taken (or
// ResetTrigger), and that transition consumes it. Unknown parameters and wrong types are logged once per
// name and otherwise ignored.
//
// Animation events: when a clock passes an event's time (once per pass, every loop, all of them in a
// long frame), OnEvent is raised with the event's function name after the pose is written. C++ has no
// reflection, so components that want "footStep" subscribe to it: AddEventListener("footStep", *this,
// [this] { FootStep(); }); the subscription ends with its owner.
class Animator final : public Component {
  ENGINE_COMPONENT(Animator)

  // Content fields: controller (resource path of a ".controller"), speed, unscaledTime,
  // keepStateOnDisable, cullUpdateTransforms.
  AssetRef<AnimatorController> controller;
  float speed = 1.0f;  // multiplies every state's speed; 0 freezes the animator
  bool unscaledTime = false;
  bool keepStateOnDisable = false;
  // In frames nobody draws (World::IsFrameDrawn), states, parameters and events run on but no pose is
  // written. A pose depends only on the states and their times, so a drawn frame shows exactly what it
  // would have shown; meant for models whose parts only show (a crowd of creatures).
  bool cullUpdateTransforms = false;

  Event<const std::string&> OnEvent;

  void VisitFields(FieldVisitor& fields) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Replaces the controller; the animator starts it over at its default state.
  void SetController(AssetRef<AnimatorController> newController);
  const AnimatorController* Controller() const { return controller.Get(); }

  // --- parameters ---
  void SetBool(std::string_view name, bool value);
  // A bool, or whether a trigger is set.
  bool GetBool(std::string_view name);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name);
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name);
  bool HasParameter(std::string_view name) const;

  // --- playback ---
  // Back to the start: every layer in its default state at time 0, parameters at their defaults, the
  // parts at their rest pose, and the parts looked up again.
  void Rebind();
  // Jumps to a state at once, no fade (`normalizedTime` 0.5 starts it halfway through its clip).
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
  // Fades from the current pose into a state over `duration` seconds.
  void CrossFade(std::string_view state, float duration, int layer = 0);
  // Runs the animator as a frame of `seconds` would (Update passes the frame's delta).
  void Advance(float seconds);

  std::string_view CurrentStateName(int layer = 0) const;
  bool IsInState(std::string_view state, int layer = 0) const { return CurrentStateName(layer) == state; }
  bool IsInTransition(int layer = 0) const;
  // Clock of the current state in clip lengths (1.5 = halfway through the second loop).
  float NormalizedTime(int layer = 0) const;
  int LayerCount() const { return static_cast<int>(_layers.size()); }

  // --- events ---
  SubscriptionId AddEventListener(std::string function, const Object& owner, std::function<void()> handler);
  void RemoveEventListener(SubscriptionId id) { OnEvent.Unsubscribe(id); }

 private:
  bool Bind();
  void ResolveParts();
  void RestorePose();
  void ApplyPose();
  void RaiseEvents();
  const LayerPlayback* LayerAt(int layer) const;
  // Index of a parameter of one of the given types, or -1 (logged once).
  int Slot(std::string_view name, std::initializer_list<ParameterType> types, std::string_view use);
  void WarnOnce(const std::string& message);

  std::shared_ptr<AnimatorController> _bound;
  std::vector<Ref<Transform>> _parts;  // by controller part
  std::vector<float> _values;          // by parameter
  std::vector<LayerPlayback> _layers;
  std::vector<PoseValue> _rest;  // by channel
  std::vector<PoseValue> _pose;
  std::vector<PoseValue> _scratch;
  std::vector<const std::string*> _events;
  std::set<std::string, std::less<>> _warned;
  bool _rebindOnEnable = false;
  bool _warnedNoController = false;
};

}  // namespace engine

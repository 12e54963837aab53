#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Ease.h"
#include "platform/core/Object.h"

namespace engine {

enum class LoopType {
  Restart,      // every loop runs from the start value to the end value
  Yoyo,         // loops alternate forwards and backwards
  Incremental,  // every loop continues from where the previous one ended, by the same change
};

// One running tween: a target property animated from its value at start-up (after the delay) to an
// end value. Subclasses know how to read, blend and write the property.
class Tween {
 public:
  virtual ~Tween() = default;

  std::shared_ptr<const Liveness> targetToken;  // the tween dies silently once its target is destroyed
  const void* targetKey = nullptr;              // what Kill(target) matches
  float duration = 0.0f;
  float delay = 0.0f;
  Ease ease = kDefaultEase;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool relative = false;
  std::function<void()> onComplete;
  std::function<void()> onUpdate;

  // Run-time state, kept by the manager.
  double createdGameTime = 0.0;
  double createdRealTime = 0.0;
  bool advanced = false;
  float delayElapsed = 0.0f;
  float elapsed = 0.0f;
  int completedLoops = 0;
  bool started = false;
  bool killed = false;
  bool complete = false;

  // Reads the start value; called once, when the delay has passed.
  virtual void Begin() = 0;
  // Writes the property at eased progress `progress` of the current loop.
  virtual void Apply(float progress) = 0;
  // Moves the start and end on by one change (incremental loops).
  virtual void Increment() {}
};

// A handle to configure or stop a tween after creating it. All setters are safe on a tween that has
// already ended.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<Tween> tween) : _tween(std::move(tween)) {}

  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  TweenHandle& SetDelay(float seconds);
  // Runs in unscaled (real) time instead of game time.
  TweenHandle& SetUnscaled(bool unscaled = true);
  // The end value is an offset from the start value.
  TweenHandle& SetRelative(bool relative = true);
  TweenHandle& OnComplete(std::function<void()> action);
  TweenHandle& OnUpdate(std::function<void()> action);

  // Stops the tween; with `complete`, first jumps to its end value and fires its completion.
  void Kill(bool complete = false);
  bool IsActive() const;

 private:
  std::shared_ptr<Tween> Lock() const;
  std::weak_ptr<Tween> _tween;
};

}  // namespace engine

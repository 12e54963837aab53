#pragma once

#include <cstdint>

namespace engine {

// The world's clocks. Game time advances by the frame's real delta (capped at MaximumDeltaTime) times
// the time scale; unscaled time advances by the real delta. With the time scale at 0, game time, fixed
// steps and game-time waits stop while per-frame steps, frame waits and real-time waits go on.
class Time {
 public:
  // Game-time delta of the current step: the fixed step inside FixedUpdate, the frame's delta elsewhere.
  float DeltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
  float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
  double GameTime() const { return _inFixedStep ? _fixedTime : _gameTime; }
  double UnscaledTime() const { return _unscaledTime; }
  float TimeScale() const { return _timeScale; }
  void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
  float FixedDeltaTime() const { return _fixedDeltaTime; }
  void SetFixedDeltaTime(float step) { _fixedDeltaTime = step; }
  float MaximumDeltaTime() const { return _maximumDeltaTime; }
  void SetMaximumDeltaTime(float seconds) { _maximumDeltaTime = seconds; }
  // Number of the frame being run; the first frame is 1.
  std::int64_t FrameCount() const { return _frameCount; }
  bool InFixedStep() const { return _inFixedStep; }

 private:
  friend class World;

  double _gameTime = 0.0;
  double _unscaledTime = 0.0;
  double _fixedTime = 0.0;
  double _fixedAccumulator = 0.0;
  float _deltaTime = 0.0f;
  float _unscaledDeltaTime = 0.0f;
  float _fixedDeltaTime = 0.02f;
  float _timeScale = 1.0f;
  float _maximumDeltaTime = 1.0f / 3.0f;
  std::int64_t _frameCount = 0;
  bool _inFixedStep = false;
};

}  // namespace engine

#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/input/Haptics.h"
#include "services/BaseManager.h"

namespace Brenvik::Toolvane {

// Short haptic presets through the platform's haptics facility. Like sound effects, each call is kept
// from repeating within `delta` seconds of game time per guard key (the preset's name, "-" and the
// caller's key), and plays only when the configuration's vibration feature and the player's vibration
// switch are both on.
class VibrationManager final : public BaseManager {
  ENGINE_COMPONENT(VibrationManager)

  static constexpr float DEFAULT_DELTA = 0.03f;

  void Awake() override;

  void SoftImpact(float delta = DEFAULT_DELTA, std::string_view key = "");
  void LightImpact(float delta = DEFAULT_DELTA, std::string_view key = "");
  void MediumImpact(float delta = DEFAULT_DELTA, std::string_view key = "");
  void HeavyImpact(float delta = DEFAULT_DELTA, std::string_view key = "");
  void RigidImpact(float delta = DEFAULT_DELTA, std::string_view key = "");
  void Failure(float delta = DEFAULT_DELTA, std::string_view key = "");
  void Selection(float delta = DEFAULT_DELTA, std::string_view key = "");
  void Success(float delta = DEFAULT_DELTA, std::string_view key = "");
  void Warning(float delta = DEFAULT_DELTA, std::string_view key = "");
  // Heavy above 0.66, medium above 0.33, light otherwise.
  void SmartImpact(float impact, float delta = DEFAULT_DELTA, std::string_view key = "");

  // The world's haptics facility, or a recording-only one of this service's own when it has none.
  engine::Haptics& Facility();
  // The earliest game time each guard key may vibrate again.
  const std::map<std::string, double, std::less<>>& Guards() const { return _vibrations; }

 private:
  void Vibrate(engine::HapticPreset preset, float delta, std::string_view key);
  bool CanVibrate() const;

  std::map<std::string, double, std::less<>> _vibrations;
  std::unique_ptr<engine::Haptics> _recordingOnly;
};

}  // namespace Brenvik::Toolvane

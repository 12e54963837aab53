#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>

#include "platform/core/WorldSystem.h"

namespace engine {

// The haptic presets a phone's vibration motor offers.
enum class HapticPreset { Soft, Light, Medium, Heavy, Rigid, Failure, Selection, Success, Warning };
std::string_view HapticPresetName(HapticPreset preset);

// The platform's haptics facility. On this desktop build it drives SDL's rumble: the first game
// controller that can rumble, else the first haptic device, when devices are asked for and one exists.
// Every play is also recorded (the most recent ones), with what reached a device, so headless runs,
// tests and the debug tools can see what would have been felt. A phone port replaces the device part
// with the phone's vibration API and keeps the recording.
class Haptics final : public WorldSystem {
 public:
  struct PlayRecord {
    HapticPreset preset = HapticPreset::Light;
    std::int64_t frame = 0;
    bool onDevice = false;
  };
  static constexpr std::size_t kKeptPlays = 64;

  // Opens a device only when `useDevices` (never in headless runs).
  explicit Haptics(bool useDevices);
  ~Haptics() override;
  Haptics(const Haptics&) = delete;
  Haptics& operator=(const Haptics&) = delete;

  void BeginFrame(World& world) override;
  void Play(HapticPreset preset);

  bool HasDevice() const;
  // Plays since start, and the most recent ones, oldest first.
  std::int64_t PlayCount() const { return _count; }
  const std::deque<PlayRecord>& RecentPlays() const { return _recent; }

 private:
  struct Device;
  std::unique_ptr<Device> _device;
  std::deque<PlayRecord> _recent;
  std::int64_t _count = 0;
  std::int64_t _frame = 0;
};

}  // namespace engine

/*
 * Plays haptic presets as rumble pulses through SDL and records each play. The constructor looks
 * for a device once and drops the wrapper if none can rumble, so a null device pointer is how the
 * rest knows there is nothing to drive. BeginFrame stores the frame number with which later plays
 * are stamped.
 */
#include "platform/input/Haptics.h"

#include <SDL.h>

#include <array>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {
namespace {

struct Pulse {
  float strength;  // 0..1
  std::uint32_t milliseconds;
};

// How each preset feels on a rumble motor: impacts grow in strength, notifications last longer.
Pulse PulseOf(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::Soft:
      return {0.25f, 30};
    case HapticPreset::Light:
      return {0.35f, 25};
    case HapticPreset::Medium:
      return {0.6f, 35};
    case HapticPreset::Heavy:
      return {0.9f, 45};
    case HapticPreset::Rigid:
      return {1.0f, 20};
    case HapticPreset::Failure:
      return {0.8f, 180};
    case HapticPreset::Selection:
      return {0.2f, 12};
    case HapticPreset::Success:
      return {0.5f, 120};
    case HapticPreset::Warning:
      return {0.7f, 150};
  }
  return {0.35f, 25};
}

}  // namespace

std::string_view HapticPresetName(HapticPreset preset) {
  constexpr std::array<std::string_view, 9> kNames{"SoftImpact",  "LightImpact", "MediumImpact",
                                                   "HeavyImpact", "RigidImpact", "Failure",
                                                   "Selection",   "Success",     "Warning"};
  // The preset's value is the index, so the names must stay in the order of the enumerators: Rigid
  // is 4 and gives "RigidImpact".
  return kNames[static_cast<std::size_t>(preset)];
}

// Owns the SDL handles; at most one of the two is open.
struct Haptics::Device {
  bool subsystem = false;
  SDL_GameController* controller = nullptr;
  SDL_Haptic* haptic = nullptr;

  Device() {
    // The result is kept so that the destructor quits the subsystems only if this call started
    // them.
    subsystem = SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) == 0;
    if (!subsystem) return;
    for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i) {
      if (!SDL_IsGameController(i)) continue;
      controller = SDL_GameControllerOpen(i);
      // A controller without rumble is closed again and the search goes on to the next.
      if (controller && SDL_GameControllerHasRumble(controller) != SDL_TRUE) {
        SDL_GameControllerClose(controller);
        controller = nullptr;
      }
    }
    if (!controller && SDL_NumHaptics() > 0) {
      haptic = SDL_HapticOpen(0);
      // SDL needs this set up before a simple rumble can be played.
      if (haptic && SDL_HapticRumbleInit(haptic) != 0) {
        SDL_HapticClose(haptic);
        haptic = nullptr;
      }
    }
  }
  ~Device() {
    // Handles are closed before their subsystem is shut down.
    if (controller) SDL_GameControllerClose(controller);
    if (haptic) SDL_HapticClose(haptic);
    if (subsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
  }
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  bool Ready() const { return controller || haptic; }
  bool Rumble(const Pulse& pulse) const {
    if (controller) {
      // Scales 0..1 to SDL's 16-bit range: 0.5 becomes 32767. Both motors get the same level.
      const auto level = static_cast<Uint16>(pulse.strength * 0xFFFF);
      return SDL_GameControllerRumble(controller, level, level, pulse.milliseconds) == 0;
    }
    return haptic && SDL_HapticRumblePlay(haptic, pulse.strength, pulse.milliseconds) == 0;
  }
};

Haptics::Haptics(bool useDevices) {
  if (!useDevices) return;
  _device = std::make_unique<Device>();
  if (!_device->Ready()) {
    _device.reset();
    LogInfo("Haptics: no rumble device: haptic presets are recorded only");
  }
}

Haptics::~Haptics() = default;

void Haptics::BeginFrame(World& world) {
  // Play has no world to ask, so the number is kept here; plays before the first frame are stamped
  // 0.
  _frame = world.GetTime().FrameCount();
}

bool Haptics::HasDevice() const {
  return static_cast<bool>(_device);
}

void Haptics::Play(HapticPreset preset) {
  const bool onDevice = _device && _device->Rumble(PulseOf(preset));
  ++_count;
  _recent.push_back({preset, _frame, onDevice});
  // Each play adds one record, so removing one is enough to hold the limit.
  if (_recent.size() > kKeptPlays) _recent.pop_front();
}

}  // namespace engine

#pragma once

#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldSystem.h"

namespace engine {

class AudioListener;
class AudioSource;

// The world's sound: owns the output device and, once per frame after the late steps, places the listener
// at the active AudioListener, lets every playing AudioSource follow its object and advances the device.
// When the app pauses it holds every playing source, so a phone app in the background goes quiet, and on
// resume it restarts exactly those; sounds the game had paused itself stay paused.
class AudioSystem final : public WorldSystem {
 public:
  explicit AudioSystem(AudioDeviceOptions options = {});
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // For tests and tools: a loopback device renders the mix with RenderSamples.
  AudioDevice& Device() { return _device; }
  const AudioDevice& Device() const { return _device; }
  // The first AudioListener enabled on an active object, or nullptr.
  AudioListener* ActiveListener() const;
  bool IsAppPaused() const { return _appPaused; }

  void Render(World& world) override;
  void OnPause(World& world, bool paused) override;

 private:
  friend class AudioListener;
  friend class AudioSource;

  void AddSource(AudioSource& source);
  void RemoveSource(AudioSource& source);
  void AddListener(AudioListener& listener);
  void RemoveListener(AudioListener& listener);
  void PlaceListener();

  AudioDevice _device;
  // Enabled sources and listeners on active objects, in the order they were enabled.
  std::vector<Ref<AudioSource>> _sources;
  std::vector<Ref<AudioListener>> _listeners;
  bool _appPaused = false;
  bool _warnedSeveralListeners = false;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/audio/AudioListenerPose.h"

namespace engine {

class AudioContext;

enum class AudioOutput {
  Auto,      // the default output device, else the loopback device, else silent
  Loopback,  // the loopback device only: tests and headless runs
  None,      // silent: every operation is a no-op
};

struct AudioDeviceOptions {
  AudioOutput output = AudioOutput::Auto;
};

// The sound output. Opening never fails from the caller's point of view: without a sound card it falls
// back to OpenAL Soft's loopback device, which mixes into memory instead of a speaker; when even that
// cannot open, the device is silent and every player made on it does nothing.
class AudioDevice {
 public:
  static constexpr int kLoopbackSampleRate = 44100;
  static constexpr int kLoopbackChannels = 2;

  explicit AudioDevice(AudioDeviceOptions options = {});
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool IsSilent() const;
  bool IsLoopback() const;
  // The OpenAL device name, "loopback" or "silent".
  const std::string& Name() const;

  // Mixes the next `frameCount` frames of the loopback device and returns them as interleaved 16-bit
  // stereo (left, right, left, ...). Loopback playback advances only through this call and Update().
  // Empty for any other device.
  std::vector<std::int16_t> RenderSamples(int frameCount);

  // Once per frame. A loopback device has no clock of its own, so this mixes and drops as many frames as
  // the elapsed time covers: sounds then end and one-shot sources free up as they would on a speaker. While
  // no source plays there is nothing to move on, and nothing is mixed.
  // Does nothing on a real or silent device.
  void Update(float deltaSeconds);

  // Game coordinates: Y up, +Z forward, +X right.
  void SetListener(glm::vec3 position, glm::vec3 forward, glm::vec3 up);
  const AudioListenerPose& Listener() const;

  // Shared with the players and clips made on this device; opaque outside platform/audio.
  const std::shared_ptr<AudioContext>& Context() const { return _context; }

 private:
  void Render(int frameCount, std::vector<std::int16_t>& out);

  std::shared_ptr<AudioContext> _context;
  std::vector<std::int16_t> _discard;
  double _pendingFrames = 0.0;
};

}  // namespace engine

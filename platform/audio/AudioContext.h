#pragma once

#include <AL/alc.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioListenerPose.h"

namespace engine {

struct AlcDeviceCloser {
  void operator()(ALCdevice* device) const;
};
struct AlcContextDestroyer {
  void operator()(ALCcontext* context) const;
};
using AlcDeviceHandle = std::unique_ptr<ALCdevice, AlcDeviceCloser>;
using AlcContextHandle = std::unique_ptr<ALCcontext, AlcContextDestroyer>;

// One OpenAL device with its context, or nothing at all for a silent device. The AudioDevice that opened
// it, every player's sources and every clip's buffers share it, so the device closes only after the last
// of them has let go, whatever order the game destroys them in. Internal to platform/audio.
class AudioContext {
 public:
  // A silent context: IsOpen() is false and MakeCurrent() refuses, so every caller skips its OpenAL work.
  AudioContext() = default;
  AudioContext(AlcDeviceHandle device, AlcContextHandle context, bool loopback, std::string name);

  bool IsOpen() const { return _context != nullptr; }
  bool IsLoopback() const { return _loopback; }
  const std::string& Name() const { return _name; }
  ALCdevice* Device() const { return _device.get(); }

  // OpenAL keeps one current context per process; several devices can live at once (tests make many), so
  // every OpenAL call goes through this first. Cheap when already current.
  bool MakeCurrent() const;

  // The sources made on this context, so that a loopback device can tell whether anything would be heard.
  void AddSource(unsigned int id) { _sources.push_back(id); }
  void RemoveSource(unsigned int id) { std::erase(_sources, id); }
  // True while some source on this context is playing.
  bool AnyPlaying() const;

  const AudioListenerPose& Listener() const { return _listener; }
  void SetListener(const AudioListenerPose& pose) { _listener = pose; }

 private:
  // Declared before the context so that the context is destroyed first.
  AlcDeviceHandle _device;
  AlcContextHandle _context;
  bool _loopback = false;
  std::string _name = "silent";
  AudioListenerPose _listener;
  std::vector<unsigned int> _sources;
};

}  // namespace engine

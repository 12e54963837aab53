/*
 * Closes OpenAL devices and contexts, switches the process-wide current context and polls the
 * registered sources for playback.
 */
#include "platform/audio/AudioContext.h"

#include <AL/al.h>

namespace engine {

void AlcDeviceCloser::operator()(ALCdevice* device) const {
  alcCloseDevice(device);
}

void AlcContextDestroyer::operator()(ALCcontext* context) const {
  // OpenAL refuses to destroy the current context.
  if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
  alcDestroyContext(context);
}

AudioContext::AudioContext(AlcDeviceHandle device, AlcContextHandle context, bool loopback, std::string name)
    : _device(std::move(device)), _context(std::move(context)), _loopback(loopback), _name(std::move(name)) {}

bool AudioContext::MakeCurrent() const {
  if (!_context) return false;
  if (alcGetCurrentContext() == _context.get()) return true;
  return alcMakeContextCurrent(_context.get()) == ALC_TRUE;
}

// Asks OpenAL for the registered sources' states and stops at the first one playing; paused and
// finished ones do not count. With no sources it answers without touching the current context.
bool AudioContext::AnyPlaying() const {
  if (_sources.empty() || !MakeCurrent()) return false;
  for (const unsigned int id : _sources) {
    ALint state = AL_STOPPED;
    alGetSourcei(id, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return true;
  }
  return false;
}

}  // namespace engine

#include "platform/audio/AudioContext.h"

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

}  // namespace engine

/*
 * Owns the lifetime of one OpenAL source and passes playback calls on to it. Construction
 * registers the new id with the shared context, and Release() takes it off again before deleting
 * it. The calls in between go through Ready(), which makes this source's context current first,
 * because an id means something only to its own context. A move hands over the id and clears the
 * old object's _valid, so only one object deletes it.
 */
#include "platform/audio/AlSource.h"

#include <AL/al.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioContext.h"
#include "platform/core/Log.h"

namespace engine {

AlSource::AlSource(std::shared_ptr<AudioContext> context) : _context(std::move(context)) {
  if (!Bind()) return;
  // Clears an error left by an earlier call, so the check below reports on alGenSources alone.
  alGetError();
  alGenSources(1, &_id);
  if (alGetError() != AL_NO_ERROR) {
    LogWarning("Audio: OpenAL has no source left; this sound stays silent");
    return;
  }
  _valid = true;
  _context->AddSource(_id);
  alSourcef(_id, AL_ROLLOFF_FACTOR, 0.0f);
  alSourcei(_id, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(_id, AL_POSITION, 0.0f, 0.0f, 0.0f);
}

AlSource::~AlSource() {
  Release();
}

AlSource::AlSource(AlSource&& other) noexcept
    : _context(std::move(other._context)), _id(other._id), _valid(other._valid) {
  other._valid = false;
}

AlSource& AlSource::operator=(AlSource&& other) noexcept {
  if (this != &other) {
    // The old id belongs to the old context, so it has to go before _context is replaced.
    Release();
    _context = std::move(other._context);
    _id = other._id;
    _valid = other._valid;
    other._valid = false;
  }
  return *this;
}

void AlSource::Release() {
  // Unlisting needs no current context, so it happens even when the delete below cannot;
  // AnyPlaying() then never queries an id deleted here.
  if (_valid) _context->RemoveSource(_id);
  if (_valid && _context->MakeCurrent()) alDeleteSources(1, &_id);
  _valid = false;
}

bool AlSource::Bind() const {
  return _context && _context->MakeCurrent();
}

bool AlSource::Ready() const {
  return _valid && Bind();
}

void AlSource::SetClip(const AudioClip* clip) {
  if (!Ready()) return;
  // OpenAL only swaps the buffer of a stopped source.
  alSourceStop(_id);
  const ALuint buffer = clip ? clip->BufferFor(_context) : 0;
  alSourcei(_id, AL_BUFFER, static_cast<ALint>(buffer));
}

void AlSource::SetGain(float gain) {
  if (Ready()) alSourcef(_id, AL_GAIN, gain);
}

void AlSource::SetPitch(float pitch) {
  if (Ready()) alSourcef(_id, AL_PITCH, pitch);
}

void AlSource::SetLooping(bool loop) {
  if (Ready()) alSourcei(_id, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AlSource::SetRelativePosition(glm::vec3 position) {
  if (Ready()) alSource3f(_id, AL_POSITION, position.x, position.y, position.z);
}

void AlSource::Play() {
  if (Ready()) alSourcePlay(_id);
}

void AlSource::Pause() {
  if (Ready()) alSourcePause(_id);
}

void AlSource::Stop() {
  if (Ready()) alSourceStop(_id);
}

// A source that was never played, was stopped or has run to its end reports Idle alike.
AlSourceState AlSource::State() const {
  if (!Ready()) return AlSourceState::Idle;
  ALint state = AL_STOPPED;
  alGetSourcei(_id, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) return AlSourceState::Playing;
  if (state == AL_PAUSED) return AlSourceState::Paused;
  return AlSourceState::Idle;
}

float AlSource::Offset() const {
  if (!Ready()) return 0.0f;
  ALfloat seconds = 0.0f;
  alGetSourcef(_id, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void AlSource::SetOffset(float seconds) {
  if (Ready()) alSourcef(_id, AL_SEC_OFFSET, seconds);
}

}  // namespace engine

#pragma once

#include <memory>

#include <glm/vec3.hpp>

namespace engine {

class AudioClip;
class AudioContext;

enum class AlSourceState { Idle, Playing, Paused };

// One OpenAL source, deleted with this object. Every call is a no-op on a silent device or when OpenAL had
// no source left to give. Distance attenuation is switched off (AL_ROLLOFF_FACTOR 0) and the position is
// relative to the listener: AudioPlayer computes both gain and direction itself. Internal to platform/audio.
class AlSource {
 public:
  AlSource() = default;
  explicit AlSource(std::shared_ptr<AudioContext> context);
  ~AlSource();
  AlSource(AlSource&& other) noexcept;
  AlSource& operator=(AlSource&& other) noexcept;
  AlSource(const AlSource&) = delete;
  AlSource& operator=(const AlSource&) = delete;

  bool IsValid() const { return _valid; }

  // Stops the source and attaches the clip's buffer; nullptr detaches.
  void SetClip(const AudioClip* clip);
  void SetGain(float gain);
  void SetPitch(float pitch);
  void SetLooping(bool loop);
  // In OpenAL's listener space (-Z ahead, +X right); only the direction matters.
  void SetRelativePosition(glm::vec3 position);

  void Play();
  void Pause();
  void Stop();
  AlSourceState State() const;
  float Offset() const;
  void SetOffset(float seconds);

 private:
  bool Bind() const;
  // Valid and its context made current.
  bool Ready() const;
  void Release();

  std::shared_ptr<AudioContext> _context;
  unsigned int _id = 0;
  bool _valid = false;
};

}  // namespace engine

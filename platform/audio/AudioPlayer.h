#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/audio/AlSource.h"

namespace engine {

class AudioClip;
class AudioContext;
class AudioDevice;

// Plays clips on one OpenAL source, plus a small pool of extra sources for overlapping one-shots.
//
// Loudness and placement model. OpenAL's own distance attenuation is off; every source sits relative to the
// listener, and the player sets its gain and direction itself, each time a setting or the listener moves:
//   distance  = |position - listenerPosition|
//   gain3D    = with a roll-off curve: curve(clamp(distance / maxDistance, 0, 1)), the curve being the
//               points (normalised distance, gain) joined by straight lines, flat before the first point and
//               after the last; without a curve: minDistance / clamp(distance, minDistance, maxDistance),
//               full inside minDistance and held beyond maxDistance (the usual inverse-distance law)
//   gain      = volume * (1 + spatialBlend * (gain3D - 1))          [* volumeScale for a one-shot]
//   direction = normalise(lerp(listener forward, towards the source, spatialBlend))
// so spatialBlend 0 is a plain 2D sound, centred and at full volume wherever it is, and 1 is fully
// positional. OpenAL pans by the direction only. Stereo clips are never panned; only their gain changes.
//
// The device must be kept updated with the listener's orientation (AudioDevice::SetListener); the
// listener's position comes with Update(). A player stays valid after its device object is destroyed: it
// keeps the underlying OpenAL device open until it goes itself.
class AudioPlayer {
 public:
  // One-shots beyond this many at once take over the source that has played longest.
  static constexpr int kMaxOneShots = 6;

  explicit AudioPlayer(const AudioDevice& device);
  ~AudioPlayer();
  AudioPlayer(AudioPlayer&&) noexcept;
  AudioPlayer& operator=(AudioPlayer&&) noexcept;
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // Stops the main sound (not the one-shots); nullptr leaves the player with nothing to play.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& Clip() const { return _main.clip; }
  // 0..1, clamped.
  void SetVolume(float volume);
  float Volume() const { return _volume; }
  // Playback speed and so frequency: 2 is an octave up. Clamped to [0.01, 8].
  void SetPitch(float pitch);
  float Pitch() const { return _pitch; }
  // The main sound only; one-shots never loop.
  void SetLoop(bool loop);
  bool IsLooping() const { return _loop; }

  // Starts the clip from the beginning (or from SetTime's position when it is not playing).
  void Play();
  // Plays `clip` once on a pool source, over the main sound and over earlier one-shots.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
  // Pause and UnPause act on the main sound and the one-shots alike; UnPause resumes only what Pause held.
  void Pause();
  void UnPause();
  // Stops the main sound and every one-shot.
  void Stop();
  // True while the main sound or any one-shot is audible; false when paused.
  bool IsPlaying() const;
  // One-shot sources currently playing or paused.
  int ActiveOneShots() const;

  // Playback position of the main sound in seconds; 0 when stopped.
  float Time() const;
  void SetTime(float seconds);

  // 3D placement, in game coordinates (Y up, +Z forward, +X right).
  void SetPosition(glm::vec3 position);
  glm::vec3 Position() const { return _position; }
  // 0 = 2D, 1 = fully positional. Clamped to [0, 1].
  void SetSpatialBlend(float blend);
  float SpatialBlend() const { return _spatialBlend; }
  void SetMinDistance(float distance);
  float MinDistance() const { return _minDistance; }
  void SetMaxDistance(float distance);
  float MaxDistance() const { return _maxDistance; }
  // Points (normalised distance 0..1, gain 0..1), in any order; empty restores the inverse-distance law.
  void SetRolloffCurve(std::vector<glm::vec2> points);
  const std::vector<glm::vec2>& RolloffCurve() const { return _rolloffCurve; }

  // Once per frame: takes the listener's position, recomputes gain and direction, and frees finished
  // one-shot sources.
  void Update(glm::vec3 listenerPosition);
  // The distance and blend factor that multiplies the volume, as last computed; 1 for a 2D sound.
  float DistanceGain() const { return _distanceGain; }

 private:
  // A source and the clip whose buffer it holds. The source must let go of the buffer before the clip can
  // free it, so it is released first on destruction (reverse declaration order) and on move assignment.
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    AlSource source;

    Voice() = default;
    explicit Voice(AlSource s) : source(std::move(s)) {}
    Voice(Voice&&) noexcept = default;
    Voice& operator=(Voice&& other) noexcept;
    void Attach(std::shared_ptr<const AudioClip> newClip);
  };
  struct OneShot {
    Voice voice;
    float volumeScale = 1.0f;
    std::uint64_t order = 0;
  };

  float RolloffGain(float distance) const;
  void Recompute();
  void Apply(AlSource& source, float volumeScale);
  void ApplyAll();
  void ReclaimOneShots();
  OneShot& FreeOneShot();

  std::shared_ptr<AudioContext> _context;
  Voice _main;
  std::vector<OneShot> _oneShots;
  std::uint64_t _oneShotCount = 0;

  float _volume = 1.0f;
  float _pitch = 1.0f;
  bool _loop = false;

  glm::vec3 _position{0.0f};
  float _spatialBlend = 0.0f;
  float _minDistance = 1.0f;
  float _maxDistance = 500.0f;
  std::vector<glm::vec2> _rolloffCurve;

  glm::vec3 _listenerPosition{0.0f};
  float _distanceGain = 1.0f;
  // Where OpenAL hears the source, in its listener space; straight ahead is centred.
  glm::vec3 _alDirection{0.0f, 0.0f, -1.0f};
};

}  // namespace engine

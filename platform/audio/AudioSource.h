#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/core/AssetRef.h"
#include "platform/core/Component.h"

namespace engine {

class AudioPlayer;
class AudioSystem;

// A sound emitter on a scene object: one AudioPlayer (see there for the loudness and 3D model) whose
// position follows the object's world position: every frame while it plays, and whenever it starts. It needs
// the world's AudioSystem; add the system before creating objects with audio components. Without one the
// source logs a warning and stays silent.
//
// Lifecycle: an enabled source on an active object plays its clip when `playOnAwake` is set (on every
// enable, as common engines do). Disabling the component or deactivating its object stops it; destroying
// it frees its OpenAL sources. While the app is paused (World::SetPaused) the system holds every playing
// source and resumes exactly those; a source started during the pause waits for the resume. A held source
// still reports IsPlaying(), since for the game it never stopped.
class AudioSource final : public Component {
  ENGINE_COMPONENT(AudioSource)

  AudioSource();
  ~AudioSource() override;

  // Content fields: clip (resource path), volume, pitch, loop, playOnAwake, spatialBlend, minDistance,
  // maxDistance, rolloffCurve ([[distance 0..1, gain 0..1], ...]), mute.
  void VisitFields(FieldVisitor& fields) override;

  // --- settings; each takes effect at once, also on a playing sound ---
  const std::shared_ptr<AudioClip>& Clip() const { return _clip.Shared(); }
  const AssetRef<AudioClip>& ClipRef() const { return _clip; }
  // Stops the main sound (not the one-shots). A clip from the resource store keeps its path, so copies
  // of the object load it again; a clip given directly (SetClip(shared_ptr)) is not copied.
  void SetClip(AssetRef<AudioClip> clip);
  void SetClip(std::shared_ptr<AudioClip> clip);
  float Volume() const { return _volume; }
  // 0..1, clamped.
  void SetVolume(float volume);
  float Pitch() const { return _pitch; }
  // 2 plays an octave up; the player clamps it to [0.01, 8].
  void SetPitch(float pitch);
  bool IsLooping() const { return _loop; }
  void SetLoop(bool loop);
  bool PlayOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool play) { _playOnAwake = play; }
  float SpatialBlend() const { return _spatialBlend; }
  // 0 = 2D, 1 = fully positional; clamped.
  void SetSpatialBlend(float blend);
  float MinDistance() const { return _minDistance; }
  void SetMinDistance(float distance);
  float MaxDistance() const { return _maxDistance; }
  void SetMaxDistance(float distance);
  const std::vector<glm::vec2>& RolloffCurve() const { return _rolloffCurve; }
  // Points (distance / maxDistance, gain); empty means the inverse-distance law.
  void SetRolloffCurve(std::vector<glm::vec2> points);
  bool IsMuted() const { return _mute; }
  // Silences without stopping: the sound goes on and is heard again when unmuted.
  void SetMute(bool mute);

  // --- playback; refused with a warning on a disabled source or an inactive object ---
  // Starts the clip from the beginning; ends a pause.
  void Play();
  // Plays `clip` once over the main sound and earlier one-shots. On a paused source it starts paused
  // and sounds with UnPause: a pause holds the whole source.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
  // Pauses the main sound and the one-shots; does nothing when nothing plays.
  void Pause();
  void UnPause();
  // Stops the main sound and every one-shot.
  void Stop();
  // False while paused by Pause(), true while only the app pause holds it.
  bool IsPlaying() const;
  // Paused by Pause() and not yet resumed by UnPause, Play or Stop.
  bool IsPaused() const { return _paused; }
  // Playback position of the main sound in seconds; 0 when stopped.
  float Time() const;
  void SetTime(float seconds);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;

  // Creates the player on first need and joins the system's frame; false when there is no system.
  bool Attach();
  bool CanPlay(const char* operation);
  // Moves the player to the object and hears it from the listener's current position.
  void Place(glm::vec3 listenerPosition);
  void PlaceAtCurrentListener();
  // After starting a sound: keep it held when the app is paused.
  void HoldIfAppPaused();
  // Called by the system when the app pauses and resumes.
  void HoldForAppPause();
  void ReleaseAppPause();
  void ApplySettings();
  float AppliedVolume() const { return _mute ? 0.0f : _volume; }

  AssetRef<AudioClip> _clip;
  float _volume = 1.0f;
  float _pitch = 1.0f;
  bool _loop = false;
  bool _playOnAwake = true;
  float _spatialBlend = 0.0f;
  float _minDistance = 1.0f;
  float _maxDistance = 500.0f;
  std::vector<glm::vec2> _rolloffCurve;
  bool _mute = false;

  std::unique_ptr<AudioPlayer> _player;
  // Not owned. A world destroys its components before its systems, and systems are never removed, so
  // the system outlives every source that found it.
  AudioSystem* _system = nullptr;
  bool _registered = false;
  bool _warnedNoSystem = false;
  bool _paused = false;   // paused by the game
  bool _appHeld = false;  // paused by the app pause, to be resumed with it
};

}  // namespace engine

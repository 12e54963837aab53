/*
 * Keeps a sound's settings on the component and forwards them to an AudioPlayer, created on first
 * need once the world's AudioSystem is found. Setters work before that; Attach then hands over the
 * stored values in one go. Starting a sound goes through CanPlay, which refuses on an inactive
 * source and otherwise attaches, and then through placement, so it is heard from the right spot at
 * once. Two flags tell pauses apart: _paused belongs to the game, _appHeld to the app pause, and
 * the player is left running only when neither is set.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {
namespace {

float ClampUnit(float value) {
  return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::VisitFields(FieldVisitor& fields) {
  fields("clip", _clip)("volume", _volume)("pitch", _pitch)("loop", _loop)("playOnAwake", _playOnAwake);
  fields("spatialBlend", _spatialBlend)("minDistance", _minDistance)("maxDistance", _maxDistance);
  fields("rolloffCurve", _rolloffCurve)("mute", _mute);
  // Loaded values bypass the setters, so they are clamped and pushed to the player here; writing
  // changes nothing.
  if (fields.Reading()) ApplySettings();
}

void AudioSource::ApplySettings() {
  _volume = ClampUnit(_volume);
  _spatialBlend = ClampUnit(_spatialBlend);
  if (!_player) return;
  // Re-attaching the same clip would stop it.
  if (_player->Clip() != _clip.Shared()) _player->SetClip(_clip.Shared());
  _player->SetVolume(AppliedVolume());
  _player->SetPitch(_pitch);
  _player->SetLoop(_loop);
  _player->SetSpatialBlend(_spatialBlend);
  _player->SetMinDistance(_minDistance);
  _player->SetMaxDistance(_maxDistance);
  _player->SetRolloffCurve(_rolloffCurve);
}

// --- settings ---

void AudioSource::SetClip(AssetRef<AudioClip> clip) {
  _clip = std::move(clip);
  if (_player) _player->SetClip(_clip.Shared());
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  SetClip(AssetRef<AudioClip>(std::string(), std::move(clip)));
}

void AudioSource::SetVolume(float volume) {
  _volume = ClampUnit(volume);
  if (_player) _player->SetVolume(AppliedVolume());
}

void AudioSource::SetMute(bool mute) {
  _mute = mute;
  if (_player) _player->SetVolume(AppliedVolume());
}

void AudioSource::SetPitch(float pitch) {
  // The raw value is stored and only the player clamps: after SetPitch(10), Pitch() returns 10
  // while the sound plays at 8.
  _pitch = pitch;
  if (_player) _player->SetPitch(pitch);
}

void AudioSource::SetLoop(bool loop) {
  _loop = loop;
  if (_player) _player->SetLoop(loop);
}

void AudioSource::SetSpatialBlend(float blend) {
  _spatialBlend = ClampUnit(blend);
  if (_player) _player->SetSpatialBlend(_spatialBlend);
}

void AudioSource::SetMinDistance(float distance) {
  _minDistance = distance;
  if (_player) _player->SetMinDistance(distance);
}

void AudioSource::SetMaxDistance(float distance) {
  _maxDistance = distance;
  if (_player) _player->SetMaxDistance(distance);
}

void AudioSource::SetRolloffCurve(std::vector<glm::vec2> points) {
  _rolloffCurve = std::move(points);
  if (_player) _player->SetRolloffCurve(_rolloffCurve);
}

// --- playback ---

bool AudioSource::CanPlay(const char* operation) {
  if (!IsActiveAndEnabled()) {
    LogWarning("AudioSource on '" + GetGameObject().Name() + "': " + operation +
               " refused, the source is disabled or its object inactive");
    return false;
  }
  return Attach();
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  // Releases the one-shots held by the same pause too; the player's Play() restarts only the main
  // sound and would leave them stuck.
  if (_paused) {
    _player->UnPause();
    _paused = false;
  }
  PlaceAtCurrentListener();
  _player->Play();
  HoldIfAppPaused();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip || !CanPlay("PlayOneShot")) return;
  PlaceAtCurrentListener();
  _player->PlayOneShot(std::move(clip), volumeScale);
  if (_paused) {
    // The older sounds are already paused, so this catches just the new one-shot.
    _player->Pause();
  } else {
    HoldIfAppPaused();
  }
}

void AudioSource::Pause() {
  // IsPlaying() is also true for a source held by the app pause, so the game can pause it then;
  // ReleaseAppPause sees _paused and leaves it silent.
  if (!IsPlaying()) return;
  _player->Pause();
  _paused = true;
}

void AudioSource::UnPause() {
  if (!_paused) return;
  _paused = false;
  // During an app pause the resume is only handed over: ReleaseAppPause starts the sound later.
  if (_system->IsAppPaused()) {
    _appHeld = true;
    return;
  }
  PlaceAtCurrentListener();
  _player->UnPause();
}

void AudioSource::Stop() {
  // Both flags go, so neither kind of resume acts on a stopped source.
  _paused = false;
  _appHeld = false;
  if (_player) _player->Stop();
}

bool AudioSource::IsPlaying() const {
  if (!_player || _paused) return false;
  return _appHeld || _player->IsPlaying();
}

float AudioSource::Time() const {
  return _player ? _player->Time() : 0.0f;
}

void AudioSource::SetTime(float seconds) {
  if (_player) _player->SetTime(seconds);
}

// --- frame and lifecycle ---

bool AudioSource::Attach() {
  if (!_system) _system = GetWorld().GetSystem<AudioSystem>();
  if (!_system) {
    if (!_warnedNoSystem) {
      LogWarning("AudioSource on '" + GetGameObject().Name() +
                 "': the world has no AudioSystem; it stays silent");
    }
    _warnedNoSystem = true;
    return false;
  }
  if (!_player) {
    _player = std::make_unique<AudioPlayer>(_system->Device());
    ApplySettings();
  }
  // The flag keeps repeated calls, one for each start of a sound, from adding the source twice.
  if (!_registered && IsActiveAndEnabled()) {
    _system->AddSource(*this);
    _registered = true;
  }
  return true;
}

void AudioSource::OnEnable() {
  if (Attach() && _playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (_registered) _system->RemoveSource(*this);
  _registered = false;
}

void AudioSource::Place(glm::vec3 listenerPosition) {
  const glm::vec3 position = GetTransform().Position();
  // Update() recomputes the placement anyway; SetPosition would do it a second time.
  if (position != _player->Position()) _player->SetPosition(position);
  _player->Update(listenerPosition);
}

void AudioSource::PlaceAtCurrentListener() {
  Place(_system->Device().Listener().position);
}

void AudioSource::HoldIfAppPaused() {
  if (!_system->IsAppPaused()) return;
  _player->Pause();
  _appHeld = true;
}

void AudioSource::HoldForAppPause() {
  // Asks the player, not this class's IsPlaying(): a source paused by the game has nothing playing
  // there and is not marked for the resume.
  if (!_player || !_player->IsPlaying()) return;
  _player->Pause();
  _appHeld = true;
}

void AudioSource::ReleaseAppPause() {
  if (!_appHeld) return;
  _appHeld = false;
  if (!_paused) _player->UnPause();
}

}  // namespace engine

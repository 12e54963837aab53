/*
 * Plays effects through reusable players and music through one looping child player. An effect
 * request passes the two switches, the clip lookup and the time guard before a player is found or
 * instantiated, so a refused request makes no new object. The players are kept in _effects under
 * the effect name plus the caller's key; each play first drops dead entries, and a destroyed
 * element removes its own entry through its event. Awake has to create the catalogue component
 * before any clip can be found.
 */
#include "services/SoundManager.h"

#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "services/QXDataManager.h"
#include "services/QXManager.h"
#include "services/SoundElement.h"
#include "services/SoundResourcesManager.h"

namespace Brenvik::Toolvane {
namespace {

constexpr std::string_view kTag = "[SOUNDMANAGER] ";
// Game time is a sum of float deltas: the guard forgives this much so a call exactly `delta` later plays.
constexpr double kTimeTolerance = 1e-6;

void LogNotFound(std::string_view what, std::string_view name) {
  engine::LogError(std::string(kTag) + std::string(what) + std::string(name));
}

}  // namespace

void SoundManager::VisitFields(engine::FieldVisitor& fields) {
  fields("pfSoundElement", pfSoundElement);
}

void SoundManager::Awake() {
  // Without a root there is nothing to register with, and CanEffect and CanMusic then answer
  // false, so nothing plays.
  if (QXMANAGER) QXMANAGER->soundManager = this;
  _rc = &CreateChild<SoundResourcesManager>();
}

// --- effects ---

engine::AudioSource* SoundManager::PlayEffect(std::string_view soundName, float volume, float pitch,
                                              engine::GameObject* spacialParent, float spacialMaxDistance,
                                              bool loop, std::string_view key, float delta) {
  return PlayEffect(soundName, SoundEffectSetup{.delta = delta,
                                                .key = std::string(key),
                                                .volume = volume,
                                                .pitch = pitch,
                                                .loop = loop,
                                                .spacialParent = spacialParent,
                                                .spacialMaxDistance = spacialMaxDistance});
}

engine::AudioSource* SoundManager::PlayEffect(std::string_view soundName, float volume, std::string_view key,
                                              float delta) {
  // With no parent Attach3D is not called, so the distance passed here has no effect.
  return PlayEffect(soundName, volume, 1.0f, nullptr, DEFAULT_MAX_DISTANCE, false, key, delta);
}

engine::AudioSource* SoundManager::PlayEffect(std::string_view soundName, float volume, float pitch,
                                              std::string_view key, float delta) {
  return PlayEffect(soundName, volume, pitch, nullptr, DEFAULT_MAX_DISTANCE, false, key, delta);
}

engine::AudioSource* SoundManager::PlayEffect(std::string_view soundName, float volume, float pitch,
                                              bool loop, std::string_view key, float delta) {
  return PlayEffect(soundName, volume, pitch, nullptr, DEFAULT_MAX_DISTANCE, loop, key, delta);
}

// Returns nullptr silently when effects are switched off or the guard is still running, and with a
// logged error when the clip is missing or no element can be made.
engine::AudioSource* SoundManager::PlayEffect(std::string_view soundName, const SoundEffectSetup& setup) {
  PruneEffects();
  if (!CanEffect()) return nullptr;
  const std::shared_ptr<engine::AudioClip> clip = GetEffectAudioClip(soundName);
  if (!clip) {
    LogNotFound("EFFECT NOT FOUND ", soundName);
    return nullptr;
  }
  // Joined without a separator: effect "Hit" with key "2" is stored as "Hit2", and that is the
  // name PauseEffect or StopEffect must be given.
  const std::string key = std::string(soundName) + setup.key;
  const double now = GetWorld().GetTime().GameTime();
  SoundElement* element = FindElement(key);
  // After a play at 1.00 s with a delta of 0.03 the element's time is 1.03: a call at 1.02 is
  // refused, while one at 1.03 passes even if rounding put it slightly below.
  if (element && now < element->time - kTimeTolerance) return nullptr;
  if (!element) element = CreateElement(soundName, key);
  if (!element) return nullptr;

  // Set only for accepted plays, so a stream of refused calls does not push the next allowed
  // moment further away.
  element->time = now + setup.delta;
  engine::AudioSource& source = *element->audioSource;
  // The player is reused, so volume and pitch are written at every play; otherwise the values of
  // the previous trigger would remain.
  source.SetVolume(setup.volume);
  source.SetPitch(setup.pitch);
  if (setup.spacialParent) Attach3D(*element, setup);
  if (setup.loop) {
    // A loop owns the source's clip, which is what lets it be paused and resumed later.
    // PlayOneShot gets its clip per call and leaves the source's own clip as it was.
    source.SetClip(clip);
    source.SetLoop(true);
    source.Play();
  } else {
    source.PlayOneShot(clip);
  }
  return &source;
}

// A missing root or data manager counts as switched off.
bool SoundManager::CanEffect() const {
  const QXManager* root = QXMANAGER.Get();
  if (!root || !root->qxConfig.SoundEffect) return false;
  return root->dataManager && root->dataManager->GetSoundEffect();
}

void SoundManager::PruneEffects() {
  // An element that lives on without its player is dropped too, since it could not sound; the next
  // play of that key then makes a new one.
  std::erase_if(_effects, [](const auto& entry) { return !entry.second || !entry.second->audioSource; });
}

SoundElement* SoundManager::FindElement(std::string_view key) const {
  const auto found = _effects.find(key);
  if (found == _effects.end()) return nullptr;
  SoundElement* element = found->second.Get();
  return element && element->audioSource ? element : nullptr;
}

// Anything returned here has a player, which is why PlayEffect dereferences audioSource without a
// test of its own.
SoundElement* SoundManager::CreateElement(std::string_view soundName, const std::string& key) {
  if (!pfSoundElement) {
    engine::LogError(std::string(kTag) + "no sound element template: effects cannot play");
    return nullptr;
  }
  engine::GameObject* object = GetWorld().Instantiate(*pfSoundElement, &GetTransform());
  SoundElement* element = object ? object->GetComponent<SoundElement>() : nullptr;
  if (!element || !element->audioSource) {
    engine::LogError(std::string(kTag) + "the sound element template lacks a SoundElement with its player");
    // The unusable copy is destroyed at once, so repeated calls with a bad template do not pile up
    // objects under the manager.
    if (object) GetWorld().Destroy(*object);
    return nullptr;
  }
  object->SetName(std::string(EFFECT_OBJECT_PREFIX) + std::string(soundName));
  // The callback below runs long after this call, so it captures the key by value: the parameter
  // refers to a local string of PlayEffect.
  const engine::Ref<SoundElement> handle(element);
  // Another element may have taken the key since (the old one's player was destroyed before its object):
  // only the element the key still names is forgotten.
  element->onDestroyAction.Subscribe(*this, [this, key, handle] {
    const auto found = _effects.find(key);
    if (found != _effects.end() && found->second.Get() == handle.Get()) _effects.erase(found);
  });
  _effects[key] = handle;
  return element;
}

// Needs a non-null spacialParent, which PlayEffect checks. Parenting makes the sound follow the
// object, and the zero local position puts it exactly there.
void SoundManager::Attach3D(SoundElement& element, const SoundEffectSetup& setup) {
  engine::Transform& transform = element.GetTransform();
  transform.SetParent(&setup.spacialParent->GetTransform(), false);
  transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
  engine::AudioSource& source = *element.audioSource;
  source.SetMaxDistance(setup.spacialMaxDistance);
  source.SetSpatialBlend(1.0f);
  // The roll-off curve is the one the template carries; it is already on the copy.
}

void SoundManager::PauseEffect(std::string_view soundName) {
  // A key that was never played is ignored without a message; the error below is for a known key
  // whose element is dead or not looping.
  if (!_effects.contains(soundName)) return;
  SoundElement* element = FindElement(soundName);
  if (element && element->audioSource->IsLooping()) {
    element->audioSource->Pause();
  } else {
    LogNotFound("EFFECT NOT FOUND OR NOT LOOPING ", soundName);
  }
}

void SoundManager::UnPauseEffect(std::string_view soundName) {
  // Same rules as PauseEffect. The sound switches are not consulted when a loop resumes.
  if (!_effects.contains(soundName)) return;
  SoundElement* element = FindElement(soundName);
  if (element && element->audioSource->IsLooping()) {
    element->audioSource->UnPause();
  } else {
    LogNotFound("EFFECT NOT FOUND OR NOT LOOPING ", soundName);
  }
}

void SoundManager::StopEffect(std::string_view soundName) {
  // Unlike pausing, this accepts players that do not loop, and an unknown key is logged by the
  // lookup.
  if (engine::AudioSource* source = GetEffectAudioSource(soundName)) source->Stop();
}

engine::AudioSource* SoundManager::GetEffectAudioSource(std::string_view soundName) {
  // An element whose object died since the last play counts as absent, as pruning would make it.
  if (SoundElement* element = FindElement(soundName)) return element->audioSource.Get();
  LogNotFound("EFFECT NOT FOUND ", soundName);
  return nullptr;
}

std::shared_ptr<engine::AudioClip> SoundManager::GetEffectAudioClip(std::string_view soundName) const {
  if (!_rc) return nullptr;
  // This map has the default comparator, so the lookup needs a real std::string, unlike _effects,
  // which can be searched with a view.
  const auto found = _rc->effects.find(std::string(soundName));
  return found == _rc->effects.end() ? nullptr : found->second;
}

std::shared_ptr<engine::AudioClip> SoundManager::GetMusicAudioClip(std::string_view soundName) const {
  if (!_rc) return nullptr;
  const auto found = _rc->musics.find(std::string(soundName));
  return found == _rc->musics.end() ? nullptr : found->second;
}

// --- music ---

bool SoundManager::CanMusic() const {
  const QXManager* root = QXMANAGER.Get();
  if (!root || !root->qxConfig.SoundMusic) return false;
  return root->dataManager && root->dataManager->GetSoundMusic();
}

void SoundManager::PlayMusic(std::string_view musicName, float volume) {
  // A request refused here is not remembered: CheckStartStopMusic only resumes a player that
  // already exists.
  if (!CanMusic()) return;
  // Made on the first allowed request and reused for later tracks; a player destroyed in between
  // is made anew.
  if (!_audioSourceMusics) {
    engine::AudioSource& source = CreateChild<engine::AudioSource>(MUSIC_OBJECT_NAME);
    source.SetPlayOnAwake(false);
    source.SetLoop(true);
    _audioSourceMusics = source;
  }
  const std::shared_ptr<engine::AudioClip> clip = GetMusicAudioClip(musicName);
  // Returning before SetClip leaves the current track playing when the new name is unknown.
  if (!clip) {
    LogNotFound("MUSIC NOT FOUND ", musicName);
    return;
  }
  _audioSourceMusics->SetClip(clip);
  _audioSourceMusics->SetVolume(volume);
  _audioSourceMusics->Play();
}

void SoundManager::PauseMusic() {
  if (_audioSourceMusics) _audioSourceMusics->Pause();
}

void SoundManager::UnPauseMusic() {
  // Pausing is possible at any time, but resuming asks the switches again, so music turned off
  // meanwhile stays silent.
  if (_audioSourceMusics && CanMusic()) _audioSourceMusics->UnPause();
}

void SoundManager::StopMusic() {
  // Taking the clip away leaves later resume calls nothing to play, while the player itself stays
  // for the next PlayMusic.
  if (_audioSourceMusics) _audioSourceMusics->SetClip(std::shared_ptr<engine::AudioClip>());
}

void SoundManager::CheckStartStopMusic() {
  if (!_audioSourceMusics) return;
  const QXManager* root = QXMANAGER.Get();
  if (root && root->dataManager && root->dataManager->GetSoundMusic()) {
    _audioSourceMusics->UnPause();
  } else {
    _audioSourceMusics->Pause();
  }
}

}  // namespace Brenvik::Toolvane

#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/AssetRef.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "services/BaseManager.h"
#include "services/SoundEffectSetup.h"

namespace Brenvik::Toolvane {

class SoundElement;
class SoundResourcesManager;

// Sound effects and one music track. Effects are played by name from the catalogue; each element key
// (effect name + caller key) gets one player object, reused for every later trigger, and a short guard
// in game time keeps the same element from stacking in one instant. Both channels obey the
// configuration's switch and the player's persisted switch.
//
// Each PlayEffect returns the player used (for immediate use), or nullptr when no sound was started.
class SoundManager final : public BaseManager {
  ENGINE_COMPONENT(SoundManager)

  static constexpr float DEFAULT_DELTA = 0.03f;
  static constexpr float DEFAULT_MAX_DISTANCE = 10.0f;
  static constexpr std::string_view EFFECT_OBJECT_PREFIX = "AudioSourceEffects-";
  static constexpr std::string_view MUSIC_OBJECT_NAME = "AudioSourceMusics";

  void VisitFields(engine::FieldVisitor& fields) override;
  void Awake() override;

  engine::AudioSource* PlayEffect(std::string_view soundName, float volume, float pitch,
                                  engine::GameObject* spacialParent, float spacialMaxDistance,
                                  bool loop = false, std::string_view key = "", float delta = DEFAULT_DELTA);
  engine::AudioSource* PlayEffect(std::string_view soundName, float volume = 1.0f, std::string_view key = "",
                                  float delta = DEFAULT_DELTA);
  engine::AudioSource* PlayEffect(std::string_view soundName, float volume, float pitch,
                                  std::string_view key = "", float delta = DEFAULT_DELTA);
  // A character-pointer key would otherwise convert to the bool of the looping form and loop.
  engine::AudioSource* PlayEffect(std::string_view soundName, float volume, float pitch, const char* key,
                                  float delta = DEFAULT_DELTA) {
    return PlayEffect(soundName, volume, pitch, std::string_view(key ? key : ""), delta);
  }
  // Keeps a literal nullptr parent from being ambiguous with the character-pointer key above.
  engine::AudioSource* PlayEffect(std::string_view soundName, float volume, float pitch, std::nullptr_t,
                                  float spacialMaxDistance, bool loop = false, std::string_view key = "",
                                  float delta = DEFAULT_DELTA) {
    return PlayEffect(soundName, volume, pitch, static_cast<engine::GameObject*>(nullptr), spacialMaxDistance,
                      loop, key, delta);
  }
  engine::AudioSource* PlayEffect(std::string_view soundName, float volume, float pitch, bool loop,
                                  std::string_view key = "", float delta = DEFAULT_DELTA);
  // The core routine every overload forwards to.
  engine::AudioSource* PlayEffect(std::string_view soundName, const SoundEffectSetup& setup);

  // These take the element key: the effect name followed by the key it was started with.
  void PauseEffect(std::string_view soundName);
  void UnPauseEffect(std::string_view soundName);
  void StopEffect(std::string_view soundName);
  engine::AudioSource* GetEffectAudioSource(std::string_view soundName);

  // Catalogue lookups by clip name; nullptr when absent.
  std::shared_ptr<engine::AudioClip> GetEffectAudioClip(std::string_view soundName) const;
  std::shared_ptr<engine::AudioClip> GetMusicAudioClip(std::string_view soundName) const;

  bool CanMusic() const;
  void PlayMusic(std::string_view musicName, float volume = 0.5f);
  void PauseMusic();
  void UnPauseMusic();
  void StopMusic();
  // Follows the player's music switch only; the configuration's switch already kept the player from
  // being made.
  void CheckStartStopMusic();
  engine::AudioSource* GetMusicAudiosource() const { return _audioSourceMusics.Get(); }

  // Creates an empty child object (named after T when `name` is empty) carrying a new T.
  template <class T>
  T& CreateChild(std::string_view name = "") {
    const std::string objectName = name.empty() ? std::string(T::kTypeName) : std::string(name);
    engine::GameObject& child = GetWorld().CreateGameObject(objectName, &GetTransform());
    return child.AddComponent<T>();
  }

  // The template of every effect element: a SoundElement and an AudioSource with its roll-off curve.
  engine::AssetRef<engine::Prefab> pfSoundElement;

 private:
  bool CanEffect() const;
  void PruneEffects();
  // The live element of `key`, or nullptr.
  SoundElement* FindElement(std::string_view key) const;
  SoundElement* CreateElement(std::string_view soundName, const std::string& key);
  static void Attach3D(SoundElement& element, const SoundEffectSetup& setup);

  engine::Ref<engine::AudioSource> _audioSourceMusics;
  std::map<std::string, engine::Ref<SoundElement>, std::less<>> _effects;
  engine::Ref<SoundResourcesManager> _rc;
};

}  // namespace Brenvik::Toolvane

/*
 * Registered sources and listeners sit in two lists of references, which the Add and Remove
 * methods fill and empty. Each frame Render drops dead entries, moves the device's listener,
 * places the playing sources around it and only then advances the device. OnPause walks the same
 * source list, so a source outside it is neither placed nor held.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {
namespace {

template <class T>
void Remove(std::vector<Ref<T>>& list, const T& item) {
  // Matches by address, so every entry for the item goes, and an item that is not in the list is
  // no error.
  std::erase_if(list, [&](const Ref<T>& entry) { return entry.Get() == &item; });
}

template <class T>
void PruneDestroyed(std::vector<Ref<T>>& list) {
  std::erase_if(list, [](const Ref<T>& entry) { return !entry; });
}

}  // namespace

AudioSystem::AudioSystem(AudioDeviceOptions options) : _device(options) {}

AudioSystem::~AudioSystem() = default;

AudioListener* AudioSystem::ActiveListener() const {
  // The skip matters between frames, when a destroyed listener may still be listed.
  for (const Ref<AudioListener>& listener : _listeners)
    if (listener) return listener.Get();
  return nullptr;
}

void AudioSystem::Render(World& world) {
  PruneDestroyed(_sources);
  PruneDestroyed(_listeners);
  // This must come before the position is read below. With no active listener the device keeps its
  // last position, and sources are placed around that.
  PlaceListener();
  const glm::vec3 ears = _device.Listener().position;
  for (const Ref<AudioSource>& entry : _sources) {
    AudioSource* source = entry.Get();
    if (source && source->_player && source->_player->IsPlaying()) source->Place(ears);
  }
  // Unscaled: slow motion or a stopped game clock must not stretch the sound.
  _device.Update(world.GetTime().UnscaledDeltaTime());
}

void AudioSystem::PlaceListener() {
  AudioListener* listener = ActiveListener();
  if (!listener) return;
  // Render has pruned the list by now, so its size counts live listeners. The flag is never reset,
  // which limits the warning to one per system rather than one per frame.
  if (_listeners.size() > 1 && !_warnedSeveralListeners) {
    LogWarning("Audio: " + std::to_string(_listeners.size()) +
               " audio listeners are active; only the one on '" + listener->GetGameObject().Name() +
               "' is heard from");
    _warnedSeveralListeners = true;
  }
  const Transform& ears = listener->GetTransform();
  _device.SetListener(ears.Position(), ears.Forward(), ears.Up());
}

void AudioSystem::OnPause(World& /*world*/, bool paused) {
  // A repeated notice of the same state stops here, so no source is held or released twice in a
  // row.
  if (paused == _appPaused) return;
  _appPaused = paused;
  for (const Ref<AudioSource>& entry : _sources) {
    AudioSource* source = entry.Get();
    if (!source) continue;
    if (paused) {
      source->HoldForAppPause();
    } else {
      source->ReleaseAppPause();
    }
  }
}

void AudioSystem::AddSource(AudioSource& source) {
  _sources.emplace_back(&source);
}

void AudioSystem::RemoveSource(AudioSource& source) {
  Remove(_sources, source);
}

void AudioSystem::AddListener(AudioListener& listener) {
  _listeners.emplace_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) {
  Remove(_listeners, listener);
}

}  // namespace engine

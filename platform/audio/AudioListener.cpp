/*
 * Adds the listener to its world's AudioSystem on enable and removes it on disable, keeping the
 * system pointer once found; until then each enable looks again and warns.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

void AudioListener::OnEnable() {
  if (!_system) _system = GetWorld().GetSystem<AudioSystem>();
  if (!_system) {
    LogWarning("AudioListener on '" + GetGameObject().Name() +
               "': the world has no AudioSystem; nothing is heard");
    return;
  }
  _system->AddListener(*this);
}

void AudioListener::OnDisable() {
  if (_system) _system->RemoveListener(*this);
}

}  // namespace engine

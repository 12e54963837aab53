/*
 * Fills both clip maps in Awake; a lookup made before that finds them empty and misses.
 */
#include "services/SoundResourcesManager.h"

#include "services/AResourcesManager.h"

namespace Brenvik::Toolvane {

void SoundResourcesManager::Awake() {
  effects = AResourcesManager::LoadDictionary<engine::AudioClip>(EFFECTS_PATH);
  musics = AResourcesManager::LoadDictionary<engine::AudioClip>(MUSICS_PATH);
}

}  // namespace Brenvik::Toolvane

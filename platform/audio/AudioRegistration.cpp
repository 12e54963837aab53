/*
 * Hooks audio into two registries: the source and listener components by type, and a loader for
 * the .wav extension that turns an asset file into a clip through AudioClip::Load.
 */
#include "platform/audio/AudioRegistration.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

void RegisterAudioComponents(TypeRegistry& types) {
  types.Register<AudioSource>();
  types.Register<AudioListener>();
}

void RegisterAudioAssets(Resources& resources) {
  resources.RegisterLoader<AudioClip>({".wav"},
                                      [](const AssetFile& file) { return AudioClip::Load(file.file); });
}

}  // namespace engine

#pragma once

namespace engine {

class Resources;
class TypeRegistry;

// AudioSource and AudioListener, for content files and copies.
void RegisterAudioComponents(TypeRegistry& types);
// Loads ".wav" files as AudioClip assets ("Sounds/Effects/Footstep").
void RegisterAudioAssets(Resources& resources);

}  // namespace engine

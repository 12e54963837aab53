#pragma once

namespace engine {
class Resources;
class TypeRegistry;
}  // namespace engine

namespace cladeworks {

// Every component type the game's content may name: the engine's facilities, the services and each
// game folder's own. The executable, the whole-game tests and the benchmarks all register through here.
void RegisterGameTypes(engine::TypeRegistry& types);
// The asset loaders the content needs (meshes and textures, sounds, animator controllers).
void RegisterGameAssets(engine::Resources& resources);

}  // namespace cladeworks

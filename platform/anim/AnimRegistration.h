#pragma once

namespace engine {

class Resources;
class TypeRegistry;

// Animator and ParticleSystem, for content files and copies.
void RegisterAnimComponents(TypeRegistry& types);
// Loads ".controller" files as AnimatorController assets ("Controllers/Door").
void RegisterAnimAssets(Resources& resources);

}  // namespace engine

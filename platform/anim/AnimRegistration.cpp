/*
 * Registers the two animation component types and a loader that turns ".controller" JSON files
 * into AnimatorController assets.
 */
#include "platform/anim/AnimRegistration.h"

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

void RegisterAnimComponents(TypeRegistry& types) {
  types.Register<Animator>();
  types.Register<ParticleSystem>();
}

void RegisterAnimAssets(Resources& resources) {
  resources.RegisterLoader<AnimatorController>(
      {".controller"}, [](const AssetFile& file) -> std::shared_ptr<AnimatorController> {
        auto json = Resources::ParseJsonFile(file.file);
        // Unparsable JSON and content that FromJson rejects both yield null instead of a
        // half-filled asset.
        if (!json) return nullptr;
        auto controller = AnimatorController::FromJson(*json, file.path + file.extension);
        if (!controller) return nullptr;
        // The asset's own path omits the extension, unlike the one passed to FromJson.
        controller->path = file.path;
        controller->name = file.name;
        return controller;
      });
}

}  // namespace engine

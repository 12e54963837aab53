/*
 * Fills the type registry and the resource loaders by passing them to the register function of
 * each module. Application::Setup calls both functions before it creates the world and loads the
 * scene.
 */
#include "app/GameTypes.h"

#include "animals/AnimalRegistration.h"
#include "dna/DnaRegistration.h"
#include "frame/FrameRegistration.h"
#include "lab/LabRegistration.h"
#include "platform/anim/AnimRegistration.h"
#include "platform/audio/AudioRegistration.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderRegistration.h"
#include "platform/ui/UiRegistration.h"
#include "player/PlayerRegistration.h"
#include "services/ServiceRegistration.h"
#include "tutorial/TutorialRegistration.h"
#include "zoo/ZooRegistration.h"

namespace cladeworks {

// The work is done in the modules, so a new component of a module already called here needs no
// change; a new module needs its own call.
void RegisterGameTypes(engine::TypeRegistry& types) {
  engine::RegisterRenderComponents(types);
  engine::RegisterPhysicsComponents(types);
  engine::RegisterAudioComponents(types);
  engine::RegisterAnimComponents(types);
  engine::RegisterUiComponents(types);
  Brenvik::Toolvane::RegisterServiceComponents(types);
  Brenvik::RegisterFrameComponents(types);
  Brenvik::RegisterPlayerComponents(types);
  Brenvik::RegisterAnimalComponents(types);
  Brenvik::RegisterLabComponents(types);
  Brenvik::RegisterDnaComponents(types);
  Brenvik::RegisterZooComponents(types);
  Brenvik::RegisterTutorialComponents(types);
}

// Has to run before the first load of such an asset, which in Application::Setup is the scene.
void RegisterGameAssets(engine::Resources& resources) {
  engine::RegisterRenderAssets(resources);
  engine::RegisterAudioAssets(resources);
  engine::RegisterAnimAssets(resources);
}

}  // namespace cladeworks

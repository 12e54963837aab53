/*
 * Registers four component types with the registry passed in, one call per type, so a further
 * component would need its own line.
 */
#include "animals/AnimalRegistration.h"

#include "animals/Animal.h"
#include "animals/Chicken.h"
#include "animals/EntitySpawner.h"
#include "animals/HuntController.h"
#include "platform/core/TypeRegistry.h"

namespace Brenvik {

void RegisterAnimalComponents(engine::TypeRegistry& types) {
  types.Register<Animal>();
  types.Register<Chicken>();
  types.Register<EntitySpawner>();
  types.Register<HuntController>();
}

}  // namespace Brenvik

/*
 * Registers the three zoo component types with the type registry, one call per type.
 */
#include "zoo/ZooRegistration.h"

#include "platform/core/TypeRegistry.h"
#include "zoo/AnimalZoo.h"
#include "zoo/Enclosure.h"
#include "zoo/ZooArea.h"

namespace Brenvik {

void RegisterZooComponents(engine::TypeRegistry& types) {
  types.Register<AnimalZoo>();
  types.Register<Enclosure>();
  types.Register<ZooArea>();
}

}  // namespace Brenvik

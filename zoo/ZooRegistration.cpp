#include "zoo/ZooRegistration.h"

#include "platform/core/TypeRegistry.h"
#include "zoo/AnimalZoo.h"
#include "zoo/Enclosure.h"

namespace Brenvik {

void RegisterZooComponents(engine::TypeRegistry& types) {
  types.Register<AnimalZoo>();
  types.Register<Enclosure>();
}

}  // namespace Brenvik

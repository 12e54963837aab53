#include "animals/AnimalRegistration.h"

#include "animals/Chicken.h"
#include "platform/core/TypeRegistry.h"

namespace Brenvik {

void RegisterAnimalComponents(engine::TypeRegistry& types) {
  types.Register<Chicken>();
}

}  // namespace Brenvik

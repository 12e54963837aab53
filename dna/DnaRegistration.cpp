#include "dna/DnaRegistration.h"

#include "dna/DinoManager.h"
#include "platform/core/TypeRegistry.h"

namespace Brenvik {

void RegisterDnaComponents(engine::TypeRegistry& types) {
  types.Register<DinoManager>();
}

}  // namespace Brenvik

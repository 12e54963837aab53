#include "dna/DnaRegistration.h"

#include "platform/core/TypeRegistry.h"

namespace Brenvik {

void RegisterDnaComponents(engine::TypeRegistry& /*types*/) {}

}  // namespace Brenvik

#include "lab/LabRegistration.h"

#include "platform/core/TypeRegistry.h"

namespace Brenvik {

void RegisterLabComponents(engine::TypeRegistry& /*types*/) {}

}  // namespace Brenvik

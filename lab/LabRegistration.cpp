#include "lab/LabRegistration.h"

#include "lab/LabController.h"
#include "lab/Room.h"
#include "lab/UI_Bed.h"
#include "platform/core/TypeRegistry.h"

namespace Brenvik {

void RegisterLabComponents(engine::TypeRegistry& types) {
  types.Register<LabController>();
  types.Register<Room>();
  types.Register<UI_Bed>();
}

}  // namespace Brenvik

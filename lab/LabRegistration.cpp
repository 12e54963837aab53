/*
 * Hands the lab's eight component types to the engine's type registry in a single call; it keeps
 * no state, and a lab type missing from the list is not registered here.
 */
#include "lab/LabRegistration.h"

#include "lab/ItemStack.h"
#include "lab/LabController.h"
#include "lab/Room.h"
#include "lab/SyringeController.h"
#include "lab/SyringeStack.h"
#include "lab/UI_Bed.h"
#include "lab/UI_Item.h"
#include "lab/UI_Syringe.h"
#include "platform/core/TypeRegistry.h"

namespace Brenvik {

void RegisterLabComponents(engine::TypeRegistry& types) {
  types.Register<LabController>();
  types.Register<Room>();
  types.Register<UI_Bed>();
  types.Register<SyringeStack>();
  types.Register<ItemStack>();
  types.Register<UI_Syringe>();
  types.Register<UI_Item>();
  types.Register<SyringeController>();
}

}  // namespace Brenvik

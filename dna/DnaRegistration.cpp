#include "dna/DnaRegistration.h"

#include "dna/DinoManager.h"
#include "dna/MachineController.h"
#include "dna/UI_MachineButton.h"
#include "platform/core/TypeRegistry.h"

namespace Brenvik {

void RegisterDnaComponents(engine::TypeRegistry& types) {
  types.Register<DinoManager>();
  types.Register<MachineController>();
  types.Register<UI_MachineButton>();
}

}  // namespace Brenvik

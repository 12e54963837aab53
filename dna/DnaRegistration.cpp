/*
 * Registers this folder's component types with the TypeRegistry it is given, one Register call for
 * each class; a component added to the folder needs its own line in the same function.
 */
#include "dna/DnaRegistration.h"

#include "dna/DNAController.h"
#include "dna/DinoManager.h"
#include "dna/EggController.h"
#include "dna/MachineController.h"
#include "dna/PadController.h"
#include "dna/Radiator.h"
#include "dna/UI_MachineButton.h"
#include "platform/core/TypeRegistry.h"

namespace Brenvik {

void RegisterDnaComponents(engine::TypeRegistry& types) {
  types.Register<DinoManager>();
  types.Register<MachineController>();
  types.Register<UI_MachineButton>();
  types.Register<DNAController>();
  types.Register<PadController>();
  types.Register<EggController>();
  types.Register<Radiator>();
}

}  // namespace Brenvik

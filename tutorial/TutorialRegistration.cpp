/*
 * Registers the four tutorial component types with the type registry, one call per type and in no
 * order that this code depends on.
 */
#include "tutorial/TutorialRegistration.h"

#include "platform/core/TypeRegistry.h"
#include "tutorial/StationLock.h"
#include "tutorial/Tuto.h"
#include "tutorial/TutoDino.h"
#include "tutorial/TutoPath.h"

namespace Brenvik {

void RegisterTutorialComponents(engine::TypeRegistry& types) {
  types.Register<Tuto>();
  types.Register<TutoDino>();
  types.Register<TutoPath>();
  types.Register<StationLock>();
}

}  // namespace Brenvik

/*
 * Registers the seven component types of the player folder with the given type registry, one call
 * for each, so a new component type here needs a line of its own.
 */
#include "player/PlayerRegistration.h"

#include "platform/core/TypeRegistry.h"
#include "player/ActionTrigger.h"
#include "player/CameraCollision.h"
#include "player/Character.h"
#include "player/Door.h"
#include "player/IndicatorButton.h"
#include "player/Player.h"
#include "player/WaypointController.h"

namespace Brenvik {

void RegisterPlayerComponents(engine::TypeRegistry& types) {
  types.Register<ActionTrigger>();
  types.Register<CameraCollision>();
  types.Register<Character>();
  types.Register<Door>();
  types.Register<IndicatorButton>();
  types.Register<Player>();
  types.Register<WaypointController>();
}

}  // namespace Brenvik

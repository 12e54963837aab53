/*
 * Exposes the station choice as the field `actionType` for scene data.
 */
#include "player/ActionTrigger.h"

namespace Brenvik {

void ActionTrigger::VisitFields(engine::FieldVisitor& fields) {
  fields("actionType", actionType);
}

}  // namespace Brenvik

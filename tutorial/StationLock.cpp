/*
 * Recomputes the sign's visibility from the door and the lab on each late update, so nothing is
 * carried over between frames.
 */
#include "tutorial/StationLock.h"

#include "lab/LabController.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace Brenvik {

void StationLock::VisitFields(engine::FieldVisitor& fields) {
  fields("door", door)("whenBedsFull", whenBedsFull)("sign", sign);
}

void StationLock::LateUpdate() {
  if (!sign) return;
  const LabController* lab = whenBedsFull ? LabController::Instance() : nullptr;
  const bool shut = (door && !door->IsEnabled()) || (lab && lab->AllRoomsFull());
  // Switches the sign only when its state differs, not on every frame.
  if (sign->ActiveSelf() != shut) sign->SetActive(shut);
}

}  // namespace Brenvik

#include "tutorial/StationLock.h"

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace Brenvik {

void StationLock::VisitFields(engine::FieldVisitor& fields) {
  fields("door", door)("sign", sign);
}

void StationLock::LateUpdate() {
  if (!sign) return;
  const bool shut = door && !door->IsEnabled();
  if (sign->ActiveSelf() != shut) sign->SetActive(shut);
}

}  // namespace Brenvik

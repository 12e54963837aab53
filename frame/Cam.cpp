#include "frame/Cam.h"

#include "platform/core/Fields.h"
#include "platform/render/Camera.h"

namespace Brenvik {

void Cam::VisitFields(engine::FieldVisitor& fields) {
  fields("qxCamera", qxCamera);
}

void Cam::Awake() {
  QXBehaviour::Awake();
  CAM = this;
}

}  // namespace Brenvik

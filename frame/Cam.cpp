/*
 * Publishes the holder of the game camera and turns screen points into rays for canvases. Awake
 * sets CAM, and ScreenRay looks the holder up on every call.
 */
#include "frame/Cam.h"

#include "platform/core/Fields.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace Brenvik {

void Cam::VisitFields(engine::FieldVisitor& fields) {
  fields("qxCamera", qxCamera);
}

void Cam::Awake() {
  QXBehaviour::Awake();
  CAM = this;
}

std::optional<engine::UiRay> Cam::ScreenRay(glm::vec2 point) {
  const Cam* holder = cam();
  // Either a missing holder or an unset camera ends in no ray.
  const engine::Camera* camera = holder ? holder->qxCamera.Get() : nullptr;
  if (!camera) return std::nullopt;
  const auto ray = camera->ScreenPointToRay(point);
  return engine::UiRay{ray.origin, ray.direction};
}

void Cam::SetEventCamera(engine::Canvas& canvas) {
  canvas.SetEventCamera([](glm::vec2 point) { return ScreenRay(point); });
}

}  // namespace Brenvik

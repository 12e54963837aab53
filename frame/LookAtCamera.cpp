#include "frame/LookAtCamera.h"

#include "frame/Cam.h"
#include "platform/core/Maths.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace Brenvik {

void LookAtCamera::LateUpdate() {
  if (!CAM || !CAM->qxCamera) return;
  engine::Transform& transform = GetTransform();
  const glm::vec3 toCamera = CAM->qxCamera->GetTransform().Position() - transform.Position();
  // Standing on the camera leaves the rotation as it is rather than snapping to identity.
  if (engine::SafeNormalize(toCamera) == glm::vec3(0.0f)) return;
  transform.SetRotation(engine::LookRotation(toCamera));
}

}  // namespace Brenvik

#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "frame/QXBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiRect.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace Brenvik {

// Holds the game camera; every component that needs it reads CAM->qxCamera. It registers in its
// creation step, so it must be created before the player, which reads the camera in its own.
class Cam final : public QXBehaviour {
  ENGINE_COMPONENT(Cam)

  void VisitFields(engine::FieldVisitor& fields) override;
  void Awake() override;

  // Makes the world-space `canvas` take presses through the game camera, whichever camera that is
  // when the press comes.
  static void SetEventCamera(engine::Canvas& canvas);
  // The game camera's ray through a screen pixel (origin bottom-left), or none without a camera.
  static std::optional<engine::UiRay> ScreenRay(glm::vec2 point);

  engine::Ref<engine::Camera> qxCamera;
};

}  // namespace Brenvik

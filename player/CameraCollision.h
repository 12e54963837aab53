#pragma once

#include <glm/vec3.hpp>

#include "frame/QXBehaviour.h"
#include "platform/physics/PhysicsTypes.h"

namespace Brenvik {

// Keeps the third-person camera out of walls and machines. The camera rides on the character at the
// place the scene gave it; late in every frame a sphere is swept from the character's head towards that
// place, and when something solid stands in the way (or would come closer to the lens than the near
// plane) the camera moves in along that line, at once, to where the sphere stopped. When the way clears
// it eases back out. Only the camera's local position changes: its rotation stays with the player's
// drift, aiming and the stations' turns.
class CameraCollision final : public QXBehaviour {
  ENGINE_COMPONENT(CameraCollision)

  // The sweep's start in the parent's (the character's) space: its head.
  glm::vec3 pivot{0.0f, 1.7f, 0.0f};
  // Larger than the distance from the lens to the corners of the near plane, so no wall gets that close.
  float radius = 0.25f;
  // Layers that block the view: the solid world, not the creatures or the character.
  engine::LayerMask mask = 1u;
  // Metres per second at which the camera moves back out once the way is clear.
  float easeOutSpeed = 4.0f;

  void VisitFields(engine::FieldVisitor& fields) override;
  void Start() override;
  void LateUpdate() override;

  // How far the camera stands from the pivot now, and where the scene placed it.
  float Distance() const { return _distance; }
  float RestDistance() const;

 private:
  float ClearDistance(const engine::Transform& parent) const;

  glm::vec3 _restPosition{0.0f};
  float _distance = 0.0f;
  bool _started = false;
};

}  // namespace Brenvik

#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "frame/QXBehaviour.h"

namespace Brenvik {

// A little life in a still scene: its object leans to and fro about its own pivot (trees in the wind)
// and/or breathes in scale (a blinking beacon), on a slow sine of game time. Objects side by side get
// different phases from where they stand, so a row of trees does not move as one.
class IdleSway final : public QXBehaviour {
  ENGINE_COMPONENT(IdleSway)

  float angle = 2.0f;  // degrees each way about `axis`
  glm::vec3 axis{0.0f, 0.0f, 1.0f};
  float scaleAmount = 0.0f;  // share of the scale gained and lost
  float period = 4.0f;       // seconds per swing

  void VisitFields(engine::FieldVisitor& fields) override;
  void Start() override;
  void Update() override;

 private:
  glm::quat _restRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _restScale{1.0f};
  float _phase = 0.0f;
};

}  // namespace Brenvik

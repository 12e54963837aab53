#pragma once

#include "frame/QXBehaviour.h"

namespace Brenvik {

// Pulses its object's scale between its own and _endScale, there and back, forever.
class AutoScale final : public QXBehaviour {
  ENGINE_COMPONENT(AutoScale)

  void VisitFields(engine::FieldVisitor& fields) override;
  void Start() override;

  float _endScale = 1.2f;
  float _duration = 1.0f;
};

}  // namespace Brenvik

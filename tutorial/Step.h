#pragma once

#include "platform/core/Fields.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace Brenvik {

// One leg of the guided walk: where the character goes and which way it then faces, how long the walk
// takes, and whether the path waits there until something outside moves it on.
struct Step {
  engine::Ref<engine::Transform> point;
  float duration = 1.0f;  // game seconds
  bool stop = false;

  void VisitFields(engine::FieldVisitor& fields) {
    fields("point", point)("duration", duration)("stop", stop);
  }
};

}  // namespace Brenvik

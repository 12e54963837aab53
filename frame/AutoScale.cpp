/*
 * Start launches one endless yoyo tween that eases the scale to _endScale in _duration seconds and
 * back in the same time.
 */
#include "frame/AutoScale.h"

#include "platform/core/Fields.h"
#include "platform/core/World.h"

namespace Brenvik {

void AutoScale::VisitFields(engine::FieldVisitor& fields) {
  fields("_endScale", _endScale)("_duration", _duration);
}

void AutoScale::Start() {
  GetWorld()
      .Tweens()
      .Scale(GetTransform(), _endScale, _duration)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace Brenvik

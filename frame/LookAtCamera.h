#pragma once

#include "frame/QXBehaviour.h"

namespace Brenvik {

// A billboard: after all per-frame work, turns its object's forward axis to the game camera.
class LookAtCamera final : public QXBehaviour {
  ENGINE_COMPONENT(LookAtCamera)

  void LateUpdate() override;
};

}  // namespace Brenvik

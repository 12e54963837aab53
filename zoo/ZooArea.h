#pragma once

#include "frame/QXBehaviour.h"

namespace Brenvik {

// The trigger volume over the whole zoo. A character walking in with chickens in stock is offered the
// HUD's food button; walking out takes the button away and empties the character's hand, so no chicken
// prop is carried out of the zoo. Chickens gained while inside do not bring the button up.
class ZooArea final : public QXBehaviour {
  ENGINE_COMPONENT(ZooArea)

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace Brenvik

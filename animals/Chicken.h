#pragma once

#include "frame/QXBehaviour.h"

namespace Brenvik {

// A chicken: the prop in the character's hand and every thrown copy of it. Only free chickens (thrown
// ones) are chased and eaten. A thrown copy removes itself on its own timer, so the removal does not
// depend on the thrower staying active.
class Chicken final : public QXBehaviour {
  ENGINE_COMPONENT(Chicken)

  // Destroys this chicken's object after `seconds` of game time; the wait dies with the object.
  void StartRemovalTimer(float seconds);

  bool IsFree = false;
};

}  // namespace Brenvik

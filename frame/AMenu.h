#pragma once

#include "frame/QXBehaviour.h"

namespace Brenvik {

// Base of the four screens. A menu is visible exactly while its own object is active.
class AMenu : public QXBehaviour {
  ENGINE_COMPONENT(AMenu)

  virtual void Display();
  virtual void Hide();
};

}  // namespace Brenvik

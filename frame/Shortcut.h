#pragma once

#include "frame/QXBehaviour.h"

namespace Brenvik {

// A marker that content places; it has no behaviour.
class Shortcut final : public QXBehaviour {
  ENGINE_COMPONENT(Shortcut)
};

}  // namespace Brenvik

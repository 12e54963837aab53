#pragma once

#include "frame/QXBehaviour.h"

namespace Brenvik {

// Marks the root object of a level map template.
class Map final : public QXBehaviour {
  ENGINE_COMPONENT(Map)
};

}  // namespace Brenvik

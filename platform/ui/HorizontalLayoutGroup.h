#pragma once

#include "platform/ui/LayoutGroup.h"

namespace engine {

// A LayoutGroup that places its children in a row, left to right.
class HorizontalLayoutGroup final : public LayoutGroup {
  ENGINE_COMPONENT(HorizontalLayoutGroup)

  bool IsVertical() const override { return false; }
};

}  // namespace engine

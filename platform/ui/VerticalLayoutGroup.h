#pragma once

#include "platform/ui/LayoutGroup.h"

namespace engine {

// A LayoutGroup that places its children in a column, top to bottom.
class VerticalLayoutGroup final : public LayoutGroup {
  ENGINE_COMPONENT(VerticalLayoutGroup)

  bool IsVertical() const override { return true; }
};

}  // namespace engine

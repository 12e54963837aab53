#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

// Clicks when a press that began on it is released over it while it is interactable.
class Button final : public Selectable {
  ENGINE_COMPONENT(Button)

  UiEvent<> onClick;

  void OnPointerRelease(glm::vec2 screenPoint, bool over) override;
};

}  // namespace engine

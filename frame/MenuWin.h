#pragma once

#include "frame/AMenu.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
}

namespace Brenvik {

// The win screen: its next button leads back home, to the next map, after an interstitial.
class MenuWin final : public AMenu {
  ENGINE_COMPONENT(MenuWin)

  void VisitFields(engine::FieldVisitor& fields) override;
  void Start() override;

  engine::Ref<engine::Button> bNext;
};

}  // namespace Brenvik

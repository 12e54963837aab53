#pragma once

#include "frame/AMenu.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
}

namespace Brenvik {

// The lose screen: its retry button leads back home after an interstitial.
class MenuLose final : public AMenu {
  ENGINE_COMPONENT(MenuLose)

  void VisitFields(engine::FieldVisitor& fields) override;
  void Start() override;

  engine::Ref<engine::Button> bRetry;
};

}  // namespace Brenvik

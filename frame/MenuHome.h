#pragma once

#include "frame/AMenu.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
}

namespace Brenvik {

// The home screen: its play button leads into the game after an interstitial.
class MenuHome final : public AMenu {
  ENGINE_COMPONENT(MenuHome)

  void VisitFields(engine::FieldVisitor& fields) override;
  void Start() override;

  engine::Ref<engine::Button> bPlay;
};

}  // namespace Brenvik

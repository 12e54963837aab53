#pragma once

#include "frame/QXBehaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class UiImage;
}  // namespace engine

namespace Brenvik {

class Animal;

// The HUD entry of one captured animal in the in-game menu's list of occupied beds.
class UI_Bed final : public QXBehaviour {
  ENGINE_COMPONENT(UI_Bed)

  void VisitFields(engine::FieldVisitor& fields) override;
  // Hides the clock.
  void Awake() override;

  // Shows the clock and empties its fill over `duration` seconds. The clock stays up: the entry itself
  // goes when the animal disappears, at the same moment.
  void StartCountdown(float duration);

  engine::Ref<engine::GameObject> clock;
  engine::Ref<engine::UiImage> iFill;
  engine::Ref<Brenvik::Animal> Animal;  // the captured animal itself, not a display copy
};

}  // namespace Brenvik

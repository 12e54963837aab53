#pragma once

#include "frame/QXBehaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
class UiImage;
}  // namespace engine

namespace Brenvik {

class Animal;

// One lab bed. The room is free while its Animal reads absent: either none was ever placed, or the
// placed animal has been destroyed. It is never cleared by hand.
class Room final : public QXBehaviour {
  ENGINE_COMPONENT(Room)

  // The animal lies this far above animalPos, on the world's vertical axis.
  static constexpr float BED_HEIGHT = 1.0f;

  void VisitFields(engine::FieldVisitor& fields) override;
  // Hides the clock and the syringe prop.
  void Awake() override;

  bool IsFree() const { return !Animal; }
  // Takes the room for `animal` at once and arms the room's countdown on the animal's prick.
  void Reserve(Brenvik::Animal& animal);
  // Shows the syringe prop and puts `animal` asleep on the bed.
  void LayAnimal(Brenvik::Animal& animal);
  // Shows the clock and empties its fill over `duration` seconds, then hides the clock.
  void StartCountdown(float duration);

  engine::Ref<engine::Transform> animalPos;
  engine::Ref<engine::UiImage> iFill;
  engine::Ref<engine::GameObject> clock;
  engine::Ref<engine::GameObject> syringe;  // shown with a patient; the character hides it when it takes it
  engine::Ref<Brenvik::Animal> Animal;      // the occupant
};

}  // namespace Brenvik

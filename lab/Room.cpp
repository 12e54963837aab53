/*
 * Runs one bed: Reserve stores the animal and listens for its prick, LayAnimal moves it onto the
 * bed and puts it to sleep, and the prick starts the countdown on the clock.
 */
#include "lab/Room.h"

#include "animals/Animal.h"
#include "lab/Countdown.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Maths.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/UiImage.h"

namespace Brenvik {

void Room::VisitFields(engine::FieldVisitor& fields) {
  fields("animalPos", animalPos)("iFill", iFill)("clock", clock)("syringe", syringe);
}

void Room::Awake() {
  QXBehaviour::Awake();
  if (clock) clock->SetActive(false);
  if (syringe) syringe->SetActive(false);
}

void Room::Reserve(Brenvik::Animal& animal) {
  Animal = animal;
  // Owned by the room: a countdown never runs on a room that is gone.
  animal.OnPricked.Subscribe(*this, [this](Brenvik::Animal& pricked) {
    engine::LogInfo("X PrickAnimal");
    // The duration is read when the prick fires, not at reservation, and only half of it is used:
    // a disappearDuration of 10 gives a countdown of 5.
    StartCountdown(pricked.disappearDuration * 0.5f);
  });
}

void Room::LayAnimal(Brenvik::Animal& animal) {
  if (syringe) syringe->SetActive(true);
  engine::Transform& body = animal.GetTransform();
  if (animalPos) {
    body.SetPosition(animalPos->Position() + engine::kUp * BED_HEIGHT);
    body.SetLocalRotation(animalPos->LocalRotation());
  } else {
    engine::LogWarning("Room '" + GetGameObject().Name() + "': no animalPos: the animal sleeps where it is");
  }
  animal.Sleep();
}

void Room::StartCountdown(float duration) {
  if (clock) clock->SetActive(true);
  if (!iFill) return;
  // The callback captures the clock's reference instead of the room, and tests it because the
  // clock may be gone by then.
  RunCountdown(GetWorld(), *iFill, duration).OnComplete([shown = clock] {
    if (shown) shown->SetActive(false);
  });
}

}  // namespace Brenvik

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dna/Dino.h"
#include "frame/QXSingleton.h"
#include "platform/ui/UiSprite.h"

namespace Brenvik {

// The dinosaur catalogue and the record of which dinosaurs the player has created. An unlock is kept
// as the flag DINO<id> = 1 in the keyed store and never removed; creating a dinosaur is also the
// game's main progress step (a finished and a started level, the level counter one up).
class DinoManager final : public QXSingleton<DinoManager> {
  ENGINE_COMPONENT(DinoManager)

  static constexpr std::string_view DINO_KEY = "DINO";
  // The starter dinosaur, unlocked from the first launch on.
  static constexpr int STARTER_ID = 0;

  void VisitFields(engine::FieldVisitor& fields) override;
  // Registers the instance, then unlocks the starter without any progress step.
  void Awake() override;

  // True only when the stored flag is exactly 1; an id without a flag reads as locked.
  bool IsDinoUnlock(int id) const;
  bool IsDinoUnlock(const Dino& dino) const;
  // Stores the flag and runs the progress step, whether or not the dinosaur was unlocked before.
  void UnlockDino(const Dino& dino);

  static std::string Key(int id);

  // Order matters: the last matching recipe wins, the pad pages in this order and the hunting ground
  // takes unlocked dinosaurs in this order.
  std::vector<Dino> dinos;
  engine::UiSprite missingDino;  // the enclosure sign of a dinosaur not unlocked yet
};

}  // namespace Brenvik

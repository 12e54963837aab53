#pragma once

#include "frame/QXBehaviour.h"
#include "platform/core/AssetRef.h"
#include "platform/core/Prefab.h"

namespace Brenvik {

// The first game's patient: in the first game (level 1 or less) an animal of `dino` already sleeps on
// the first free lab bed when play starts. It comes without a capture popup or HUD bed entry, which
// belong to a shot.
class TutoDino final : public QXBehaviour {
  ENGINE_COMPONENT(TutoDino)

  void VisitFields(engine::FieldVisitor& fields) override;
  void Start() override;

  engine::AssetRef<engine::Prefab> dino;  // its root carries an Animal
};

}  // namespace Brenvik

#pragma once

#include <cstdint>
#include <vector>

#include "frame/SyringeType.h"
#include "platform/core/AssetRef.h"
#include "platform/core/Fields.h"
#include "platform/core/Prefab.h"
#include "platform/ui/UiSprite.h"

namespace Brenvik {

// One dinosaur of the catalogue, as the scene gives it. The id keys its unlock flag, its zoo entries
// and its enclosure; the recipe lists the colour each DNA slot needs, slot 0 first.
struct Dino {
  std::int32_t id = 0;
  std::vector<SyringeType> dnaPatter{};
  engine::AssetRef<engine::Prefab> dino{};  // the creature template (it carries an Animal)
  engine::UiSprite icon{};
  engine::UiSprite iconOutline{};
  bool isReward = false;  // offered for a rewarded ad; the pad hides its colours

  void VisitFields(engine::FieldVisitor& fields) {
    fields("id", id)("dnaPatter", dnaPatter)("dino", dino)("icon", icon)("iconOutline", iconOutline)(
        "isReward", isReward);
  }
};

}  // namespace Brenvik

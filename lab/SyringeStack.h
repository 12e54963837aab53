#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "frame/QXSingleton.h"
#include "frame/SyringeType.h"
#include "platform/core/AssetRef.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

namespace Brenvik {

class UI_Syringe;

// The DNA syringes the player holds, per colour, with one HUD counter per colour held. The count of a
// colour is its counter's Count; a colour without a counter holds none. Every change is written at once
// to the preferences store under SYRINGE_KEY + the colour's name.
class SyringeStack final : public QXSingleton<SyringeStack> {
  ENGINE_COMPONENT(SyringeStack)

  static constexpr std::string_view SYRINGE_KEY = "SYRINGE_KEY";
  // Seconds a counter takes to shrink away once its colour runs out.
  static constexpr float SHRINK_DURATION = 0.2f;

  void VisitFields(engine::FieldVisitor& fields) override;
  // Recreates the stored colours' counters in colour order; the DNA machine's keys, which give the
  // tints, exist by then.
  void Start() override;

  // Adds `count` syringes of the colour, making its counter (the last child of this object, tinted with
  // the machine's material for the colour) on the first gain.
  void AddSyringe(SyringeType syringeType, std::int32_t count);
  // Takes exactly one syringe; the counter shrinks away when the colour runs out. Nothing happens for a
  // colour that has no counter.
  void RemoveSyringe(SyringeType syringeType);
  void SaveSyringeData(SyringeType type);
  static std::string GetSyringeKey(SyringeType type);

  // Counts through the counters' Count; check that a colour has an entry first.
  const std::map<SyringeType, engine::Ref<UI_Syringe>>& SyringeDic() const { return _syringeDic; }
  // The count of a colour, 0 without an entry.
  std::int32_t CountOf(SyringeType type) const;

  engine::AssetRef<engine::Prefab> uiSyringe;  // its root carries a UI_Syringe

 private:
  UI_Syringe* MakeCounter(SyringeType type);
  void Tint(UI_Syringe& counter, SyringeType type) const;
  void ShrinkAway(SyringeType type, UI_Syringe& counter);

  std::map<SyringeType, engine::Ref<UI_Syringe>> _syringeDic;
};

}  // namespace Brenvik

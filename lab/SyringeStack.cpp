/*
 * Keeps the count of each syringe colour in its HUD counter and mirrors it to the preferences
 * store. Start replays the stored counts through AddSyringe, which makes a counter on demand
 * through MakeCounter and Tint. Gains and losses both set the counter first and then call
 * SaveSyringeData, which reads the count back from that counter, so this order must stay. When a
 * colour runs out, ShrinkAway animates the counter and drops its entry once the animation ends.
 */
#include "lab/SyringeStack.h"

#include "dna/MachineController.h"
#include "dna/UI_MachineButton.h"
#include "lab/InventoryStore.h"
#include "lab/UI_Syringe.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/TweenManager.h"
#include "platform/core/World.h"
#include "platform/ui/UiImage.h"

namespace Brenvik {

void SyringeStack::VisitFields(engine::FieldVisitor& fields) {
  fields("uiSyringe", uiSyringe);
}

void SyringeStack::Start() {
  for (int index = 0; index < kSyringeTypeCount; ++index) {
    const auto type = static_cast<SyringeType>(index);
    const std::int32_t stored = ReadInventoryCount(GetWorld(), GetSyringeKey(type));
    // A new counter begins at 0, so adding the stored number restores it. A stored 0 or less makes
    // no counter.
    if (stored >= 1) AddSyringe(type, stored);
  }
}

std::string SyringeStack::GetSyringeKey(SyringeType type) {
  return std::string(SYRINGE_KEY) + std::string(SyringeTypeName(type));
}

std::int32_t SyringeStack::CountOf(SyringeType type) const {
  const auto found = _syringeDic.find(type);
  // An entry whose counter has been destroyed counts as 0, like a missing entry.
  return found != _syringeDic.end() && found->second ? found->second->Count() : 0;
}

void SyringeStack::AddSyringe(SyringeType syringeType, std::int32_t count) {
  const auto found = _syringeDic.find(syringeType);
  // A dead reference is treated like a missing entry: MakeCounter then overwrites it with the new
  // counter.
  UI_Syringe* counter = found != _syringeDic.end() ? found->second.Get() : nullptr;
  if (!counter) counter = MakeCounter(syringeType);
  if (!counter) {
    // Without a counter there is nothing to hold the count; the store keeps it for the next launch.
    const std::string key = GetSyringeKey(syringeType);
    WriteInventoryCount(GetWorld(), key, AddCounts(ReadInventoryCount(GetWorld(), key), count));
    return;
  }
  // A counter still shrinking away after running out takes the addition too: the new count stops the
  // shrink (SetCount replaces the counter's tweens), so the counter stays and nothing is lost.
  counter->SetCount(AddCounts(counter->Count(), count));
  SaveSyringeData(syringeType);
}

void SyringeStack::RemoveSyringe(SyringeType syringeType) {
  const auto found = _syringeDic.find(syringeType);
  if (found == _syringeDic.end() || !found->second) return;
  UI_Syringe& counter = *found->second;
  counter.SetCount(AddCounts(counter.Count(), -1));
  SaveSyringeData(syringeType);
  // The zero is already saved here, so closing the game during the shrink does not bring the
  // syringe back.
  if (counter.Count() <= 0) ShrinkAway(syringeType, counter);
}

void SyringeStack::SaveSyringeData(SyringeType type) {
  WriteInventoryCount(GetWorld(), GetSyringeKey(type), CountOf(type));
}

UI_Syringe* SyringeStack::MakeCounter(SyringeType type) {
  if (!uiSyringe) {
    engine::LogError("SyringeStack: no uiSyringe template: syringes get no HUD counter");
    return nullptr;
  }
  engine::GameObject* object = GetWorld().Instantiate(*uiSyringe, &GetTransform());
  auto* counter = object ? object->GetComponent<UI_Syringe>() : nullptr;
  if (!counter) {
    engine::LogError("SyringeStack: the template '" + uiSyringe.Path() + "' has no UI_Syringe");
    // The copy is already in the scene under this object, so it is removed before giving up.
    if (object) GetWorld().Destroy(*object);
    return nullptr;
  }
  Tint(*counter, type);
  // The entry must exist before AddSyringe saves, since CountOf looks the counter up here and
  // would otherwise store 0.
  _syringeDic[type] = counter;
  return counter;
}

void SyringeStack::Tint(UI_Syringe& counter, SyringeType type) const {
  const MachineController* machine = MachineController::Instance();
  const UI_MachineButton* key = machine ? machine->GetButton(type) : nullptr;
  // A missing machine and a missing key end the same way: the counter works, only untinted.
  if (!key) {
    engine::LogWarning("SyringeStack: the DNA machine has no key for " + std::string(SyringeTypeName(type)) +
                       ": its counter keeps the template's colour");
    return;
  }
  if (counter.iSyringe) counter.iSyringe->color = key->mat.color;
}

void SyringeStack::ShrinkAway(SyringeType type, UI_Syringe& counter) {
  engine::TweenManager& tweens = GetWorld().Tweens();
  // SetCount has just started a pulse on this transform; left running, it would compete with the
  // shrink for the scale.
  tweens.Kill(counter.GetTransform());
  // The stack and the counter can each go before the tween completes, so the callback holds
  // references it can test.
  engine::Ref<SyringeStack> self(this);
  engine::Ref<UI_Syringe> shrinking(&counter);
  tweens.Scale(counter.GetTransform(), 0.0f, SHRINK_DURATION).OnComplete([self, shrinking, type] {
    if (!self || !shrinking || shrinking->Count() > 0) return;
    self->GetWorld().Destroy(shrinking->GetGameObject());
    const auto entry = self->_syringeDic.find(type);
    // The entry is erased only if it still refers to this counter; one replaced in the meantime
    // stays.
    if (entry != self->_syringeDic.end() && entry->second.Get() == shrinking.Get())
      self->_syringeDic.erase(entry);
  });
}

}  // namespace Brenvik

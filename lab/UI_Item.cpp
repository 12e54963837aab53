/*
 * Stores an item count and mirrors it on the HUD; a count of 0 or less deactivates the object,
 * while the label is still updated.
 */
#include "lab/UI_Item.h"

#include "lab/CounterPulse.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace Brenvik {

void UI_Item::VisitFields(engine::FieldVisitor& fields) {
  fields("tItem", tItem);
}

void UI_Item::SetCount(std::int32_t count) {
  _count = count;
  GetGameObject().SetActive(count > 0);
  if (tItem) tItem->text = CounterLabel(count);
  PulseCounter(GetTransform());
}

}  // namespace Brenvik

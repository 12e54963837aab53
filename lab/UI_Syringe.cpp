/*
 * Stores a syringe count and shows it with a pulse; a count of 0 leaves the object active, so
 * removal is the caller's task.
 */
#include "lab/UI_Syringe.h"

#include "lab/CounterPulse.h"
#include "platform/core/Fields.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace Brenvik {

void UI_Syringe::VisitFields(engine::FieldVisitor& fields) {
  fields("tSyringe", tSyringe)("iSyringe", iSyringe);
}

void UI_Syringe::SetCount(std::int32_t count) {
  _count = count;
  if (tSyringe) tSyringe->text = CounterLabel(count);
  PulseCounter(GetTransform());
}

}  // namespace Brenvik

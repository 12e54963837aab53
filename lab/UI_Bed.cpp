/*
 * Shows one bed's countdown on the HUD: the clock stays hidden until StartCountdown reveals it and
 * hands the fill to RunCountdown, with no completion callback attached.
 */
#include "lab/UI_Bed.h"

#include "lab/Countdown.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/UiImage.h"

namespace Brenvik {

void UI_Bed::VisitFields(engine::FieldVisitor& fields) {
  fields("clock", clock)("iFill", iFill);
}

void UI_Bed::Awake() {
  QXBehaviour::Awake();
  if (clock) clock->SetActive(false);
}

void UI_Bed::StartCountdown(float duration) {
  if (clock) clock->SetActive(true);
  if (iFill) RunCountdown(GetWorld(), *iFill, duration);
}

}  // namespace Brenvik

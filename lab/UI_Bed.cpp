#include "lab/UI_Bed.h"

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
  if (!iFill) return;
  engine::World& world = GetWorld();
  world.Tweens().Kill(*iFill);
  iFill->fillAmount = 1.0f;
  engine::UiImage& fill = *iFill;
  world.Tweens()
      .Float(fill, 1.0f, 0.0f, duration, [&fill](float amount) { fill.fillAmount = amount; })
      .SetEase(engine::Ease::Linear);
}

}  // namespace Brenvik

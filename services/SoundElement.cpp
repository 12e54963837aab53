#include "services/SoundElement.h"

#include "platform/core/Fields.h"

namespace Brenvik::Toolvane {

void SoundElement::VisitFields(engine::FieldVisitor& fields) {
  fields("audioSource", audioSource)("time", time);
}

void SoundElement::Awake() {
  // A template that forgot the reference still has its player on the same object.
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
}

void SoundElement::OnDestroy() {
  onDestroyAction.Raise();
}

}  // namespace Brenvik::Toolvane

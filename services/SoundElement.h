#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Brenvik::Toolvane {

// One reusable effect player: the object the sound service plays an element key on, again and again.
class SoundElement final : public engine::Component {
  ENGINE_COMPONENT(SoundElement)

  void VisitFields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void OnDestroy() override;

  // The player on the same object.
  engine::Ref<engine::AudioSource> audioSource;
  // Earliest game time (seconds) at which this element may be triggered again.
  double time = 0.0;
  // Raised when the object is destroyed, so whoever keeps the element can forget it.
  engine::Event<> onDestroyAction;
};

}  // namespace Brenvik::Toolvane

#pragma once

#include <cstdint>

#include "frame/QXBehaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Transform;
class UiImage;
}  // namespace engine

namespace Brenvik {

// The enclosure of one dinosaur species: where its zoo animals stand, and the sign in front of it,
// which shows the dinosaur's outline once it is unlocked and the catalogue's missing picture before.
class Enclosure final : public QXBehaviour {
  ENGINE_COMPONENT(Enclosure)

  void VisitFields(engine::FieldVisitor& fields) override;
  void Start() override;

  void UpdateEnclosure();

  std::int32_t id = 0;                      // the catalogue id of the dinosaur it houses
  engine::Ref<engine::Transform> spawnPos;  // its animals are children of this, at its origin
  engine::Ref<engine::UiImage> spriteDino;  // the sign's picture (a world-space canvas image)
};

}  // namespace Brenvik

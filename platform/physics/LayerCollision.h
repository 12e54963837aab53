#pragma once

#include "platform/core/Component.h"

namespace engine {

// Turns collisions between two layers on or off for the whole physics world when it wakes: the scene's
// part of a layer collision matrix (creatures that pass through each other, say). The setting stays with
// the physics world after the object is gone; triggers on those layers stop seeing each other too.
class LayerCollision final : public Component {
  ENGINE_COMPONENT(LayerCollision)

  int layerA = 0;
  int layerB = 0;
  bool collide = true;

  void VisitFields(FieldVisitor& fields) override;
  void Awake() override;
};

}  // namespace engine

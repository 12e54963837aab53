#pragma once

#include "frame/QXBehaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class ParticleSystem;
}  // namespace engine

namespace Brenvik {

class EggController;

// The button beside an incubator that hatches its egg at once for a rewarded ad. It shows for an egg
// placed after the first game stage and hides when the egg hatches.
class Radiator final : public QXBehaviour {
  ENGINE_COMPONENT(Radiator)

  static constexpr float FX_STOP_DELAY = 1.0f;

  void VisitFields(engine::FieldVisitor& fields) override;
  // Wires the button, hides it, follows the incubator's eggs and gives the button's canvas the game
  // camera.
  void Start() override;

  // Asks for a rewarded ad; a granted one hatches the egg.
  void DoRadiator();

  engine::Ref<EggController> egg;
  engine::Ref<engine::Button> bRadiator;
  engine::Ref<engine::ParticleSystem> fx;

 private:
  void ShowButton(bool shown);
  void Granted();
};

}  // namespace Brenvik

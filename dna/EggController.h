#pragma once

#include <optional>

#include "dna/Dino.h"
#include "frame/ColorGradient.h"
#include "frame/QXBehaviour.h"
#include "platform/core/AssetRef.h"
#include "platform/core/Event.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Slider;
class Transform;
class UiImage;
}  // namespace engine

namespace Brenvik {

// An egg incubator: takes an egg and a dinosaur, shows the incubation's progress for the dinosaur's egg
// time, then hatches it: the dinosaur is unlocked, pops out, walks off and runs away (it does not join
// the zoo). Idle, it shows nothing: the creation sequence sends dinosaurs straight to the zoo, and only
// DNAController::TPEgg hands an egg over.
class EggController final : public QXBehaviour {
  ENGINE_COMPONENT(EggController)

  static constexpr float POP_DURATION = 0.25f;
  static constexpr float CONFETTI_HEIGHT = 2.0f;
  // The hatched dinosaur stays 3 s, walks 15 units right in 2 s (the incubator is free from then on),
  // then runs 50 units back in 10 s and shrinks away in 1 s.
  static constexpr float LEAVE_DELAY = 3.0f;
  static constexpr float WALK_DISTANCE = 15.0f;
  static constexpr float WALK_DURATION = 2.0f;
  static constexpr float RUN_DISTANCE = 50.0f;
  static constexpr float RUN_DURATION = 10.0f;
  static constexpr float TURN_DURATION = 0.5f;
  static constexpr float PATH_STEP_DELAY = 1.0f;
  static constexpr float VANISH_DURATION = 1.0f;
  static constexpr float SHAKE_DURATION = 2.0f;
  static constexpr float SHAKE_STRENGTH = 20.0f;

  void VisitFields(engine::FieldVisitor& fields) override;
  // Hides the progress bar.
  void Awake() override;
  void Update() override;

  // Places a copy of `egg` and hatches it after `duration` seconds; ignored while the incubator is used.
  void SetEgg(const engine::Prefab& egg, const Dino& dino, float duration);
  // Hatches `egg`: the dinosaur is unlocked and leaves.
  void PopEgg(engine::GameObject* egg, const Dino& dino);
  // Hatches the incubating egg at once, after a shake; ignored when no egg is incubating.
  void ForcePopEgg();

  // An egg incubates, or its dinosaur is still walking off.
  bool IsUsed() const { return _isUsed; }
  // The incubation's progress, 0 at the egg's placing, 1 at its hatching time.
  float Progress() const;
  engine::GameObject* CurrentEgg() const { return _currentEgg.Get(); }

  engine::Event<> OnSetEgg;
  engine::Event<> OnPopEgg;

  engine::Ref<engine::Slider> _slider;
  engine::Ref<engine::UiImage> _iSlider;
  ColorGradient _gradient;
  engine::Ref<engine::Transform> _eggContainer;
  engine::AssetRef<engine::Prefab> _fxConfetti;
  engine::Ref<engine::ParticleSystem> _fxBurn;

 private:
  void ShowSlider(bool shown);
  engine::GameObject* Hatch(const Dino& dino);
  void Leave(engine::Ref<engine::GameObject> hatched);
  void RunOff(engine::Ref<engine::GameObject> hatched);
  double Now() const;

  double _startTime = 0.0;
  float _duration = 0.0f;
  engine::Ref<engine::GameObject> _currentEgg;
  std::optional<Dino> _currentDino;
  bool _isUsed = false;
  // A forced hatching is shaking the egg: a second one must not hatch it twice.
  bool _forcing = false;
};

}  // namespace Brenvik

/*
 * Takes one egg at a time from its placing to the departure of its dinosaur. SetEgg stamps the
 * start time and schedules PopEgg, and Update meanwhile turns the elapsed share into the slider's
 * value and colour. PopEgg unlocks the dinosaur, swaps the egg for it through Hatch and, after a
 * delay, hands it to Leave and then RunOff. _isUsed spans this chain from SetEgg to Leave, so a
 * second egg is refused until the first dinosaur starts to walk. ForcePopEgg replaces the
 * scheduled hatching with a shake that ends in the same PopEgg.
 */
#include "dna/EggController.h"

#include "animals/Animal.h"
#include "animals/EntitySpawner.h"
#include "dna/DinoManager.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Maths.h"
#include "platform/core/Transform.h"
#include "platform/core/TweenManager.h"
#include "platform/core/World.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "tutorial/TutoPath.h"

namespace Brenvik {

namespace {

constexpr glm::quat kEggFxRotation{1.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

void EggController::VisitFields(engine::FieldVisitor& fields) {
  fields("_slider", _slider)("_iSlider", _iSlider)("_gradient", _gradient)("_eggContainer", _eggContainer)(
      "_fxConfetti", _fxConfetti)("_fxBurn", _fxBurn);
}

void EggController::Awake() {
  QXBehaviour::Awake();
  ShowSlider(false);
}

double EggController::Now() const {
  return GetWorld().GetTime().GameTime();
}

void EggController::ShowSlider(bool shown) {
  if (_slider) _slider->GetGameObject().SetActive(shown);
}

// Three seconds into a 12 s incubation this gives 0.25. A duration of zero or less counts as
// finished, which also keeps it out of the division. The result is not clamped: it passes 1 after
// the hatching, while Update still runs until Leave clears _isUsed.
float EggController::Progress() const {
  if (_duration <= 0.0f) return 1.0f;
  return static_cast<float>((Now() - _startTime) / static_cast<double>(_duration));
}

void EggController::Update() {
  if (!_isUsed) return;
  const float progress = Progress();
  if (_slider) _slider->SetValue(progress);
  if (_iSlider) _iSlider->color = _gradient.Evaluate(progress);
}

void EggController::SetEgg(const engine::Prefab& egg, const Dino& dino, float duration) {
  if (_isUsed || !_eggContainer) return;
  engine::GameObject* placed = GetWorld().Instantiate(egg, _eggContainer.Get());
  if (!placed) return;
  engine::Transform& pose = placed->GetTransform();
  pose.SetLocalPosition(glm::vec3(0.0f));
  pose.SetRotation(_eggContainer->Rotation());
  pose.SetLocalScale(glm::vec3(1.0f));
  _startTime = Now();
  _duration = duration;
  _isUsed = true;
  ShowSlider(true);
  if (_fxBurn) _fxBurn->Play();
  engine::Ref<engine::GameObject> scheduled(placed);
  // The callback outlives this call, so it captures a copy of the dinosaur and a Ref to the egg
  // rather than the caller's references.
  InvokeCallback(duration, [this, scheduled, dino] { PopEgg(scheduled.Get(), dino); });
  _currentEgg = placed;
  _currentDino = dino;
  OnSetEgg.Raise();
}

// The incubator stays used here, and Leave frees it LEAVE_DELAY later even when nothing hatched.
// After a forced hatching `dino` refers to _currentDino itself, which holds because SetEgg, its
// only writer, is refused until then.
void EggController::PopEgg(engine::GameObject* egg, const Dino& dino) {
  _forcing = false;
  if (DinoManager* catalogue = DinoManager::Instance()) catalogue->UnlockDino(dino);
  if (EntitySpawner* spawner = EntitySpawner::Instance()) spawner->RespawnEntities();
  if (egg) GetWorld().Destroy(*egg);
  _currentEgg = nullptr;
  ShowSlider(false);
  engine::GameObject* hatched = Hatch(dino);
  if (hatched && _fxConfetti)
    GetWorld().Instantiate(*_fxConfetti, hatched->GetTransform().Position() + CONFETTI_HEIGHT * engine::kUp,
                           kEggFxRotation);
  if (_fxBurn) _fxBurn->Stop();
  OnPopEgg.Raise();
  engine::Ref<engine::GameObject> leaving(hatched);
  InvokeCallback(LEAVE_DELAY, [this, leaving] { Leave(leaving); });
}

engine::GameObject* EggController::Hatch(const Dino& dino) {
  if (!dino.dino || !_eggContainer) return nullptr;
  engine::GameObject* hatched =
      GetWorld().Instantiate(*dino.dino, _eggContainer->Position(), _eggContainer->Rotation());
  if (!hatched) return nullptr;
  if (auto* animal = hatched->GetComponent<Animal>()) animal->DisableBehaviour();
  // Starts at nothing and grows to full size in a quarter of a second, which makes the dinosaur
  // pop out.
  hatched->GetTransform().SetLocalScale(glm::vec3(0.0f));
  GetWorld().Tweens().Scale(hatched->GetTransform(), 1.0f, POP_DURATION);
  return hatched;
}

void EggController::Leave(engine::Ref<engine::GameObject> hatched) {
  // Cleared before the check below, so that a dinosaur that is missing or already destroyed cannot
  // keep the incubator occupied.
  _isUsed = false;
  if (!hatched) return;
  engine::Transform& body = hatched->GetTransform();
  engine::Ref<EggController> self(this);
  GetWorld()
      .Tweens()
      .Move(body, body.Position() + WALK_DISTANCE * engine::kRight, WALK_DURATION)
      .OnComplete([self, hatched] {
        if (self) self->RunOff(hatched);
      });
}

void EggController::RunOff(engine::Ref<engine::GameObject> hatched) {
  if (!hatched) return;
  engine::Transform& body = hatched->GetTransform();
  const glm::vec3 end = body.Position() - RUN_DISTANCE * engine::kForward;
  engine::TweenManager& tweens = GetWorld().Tweens();
  // These callbacks capture the dinosaur alone, so the shrinking and the final Destroy do not
  // depend on the incubator still existing.
  tweens.Move(body, end, RUN_DURATION).OnComplete([hatched] {
    if (!hatched) return;
    engine::World& world = hatched->GetWorld();
    world.Tweens().Scale(hatched->GetTransform(), 0.0f, VANISH_DURATION).OnComplete([hatched] {
      if (hatched) hatched->GetWorld().Destroy(*hatched);
    });
  });
  if (auto* animal = hatched->GetComponent<Animal>()) animal->AnimRun();
  tweens.LookAt(body, end, TURN_DURATION);
  InvokeCallback(PATH_STEP_DELAY, [] {
    if (TutoPath* path = TutoPath::Instance()) path->NextStep();
  });
}

void EggController::ForcePopEgg() {
  // Only an egg still in the incubator can hatch: after the hatching the incubator is busy with the
  // leaving dinosaur alone, and cancelling its timers then would keep the incubator used for good.
  if (!_isUsed || !_currentEgg || _forcing || !_currentDino) return;
  _forcing = true;
  // Drops the hatching that SetEgg scheduled; otherwise it would pop the egg a second time once
  // its own delay ran out.
  StopAllRoutines();
  ShowSlider(false);
  engine::Ref<engine::GameObject> egg = _currentEgg;
  engine::Ref<EggController> self(this);
  GetWorld()
      .Tweens()
      .ShakeRotation(egg->GetTransform(), SHAKE_DURATION, glm::vec3(SHAKE_STRENGTH))
      .OnComplete([self, egg] {
        if (self && self->_currentDino) self->PopEgg(egg.Get(), *self->_currentDino);
      });
}

}  // namespace Brenvik

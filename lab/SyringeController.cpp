#include "lab/SyringeController.h"

#include <algorithm>

#include "animals/Animal.h"
#include "frame/DataManager.h"
#include "lab/ItemStack.h"
#include "lab/SyringeStack.h"
#include "platform/core/Ease.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/TweenManager.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTweens.h"
#include "player/Character.h"
#include "player/Player.h"
#include "services/AdsManager.h"
#include "services/QXManager.h"

namespace Brenvik {

namespace {

// A zone's ends are sums and halves of floats: a cursor resting exactly on a border must not fall out
// of the zone by a rounding step.
constexpr float kBorderTolerance = 1e-5f;

// A finger (or the mouse button) on the screen now, or a tap that began in this frame. A finger that
// lifts in this frame after going down in an earlier one is not on the screen: it is the tap that closed
// the rewarded ad granting a retry, and it must not spend the retry on the attempt's first frame. A
// finger still held when an attempt starts does stop the cursor at once.
bool FingerOnScreen(const engine::InputSystem& input) {
  const auto& pointers = input.Pointers();
  return std::any_of(pointers.begin(), pointers.end(),
                     [](const engine::PointerState& pointer) { return pointer.held || pointer.wentDown; });
}

Character* ControlledCharacter() {
  Player* controls = QXBehaviour::player();
  return controls ? controls->character.Get() : nullptr;
}

void ShowButton(const engine::Ref<engine::Button>& button, bool shown) {
  if (button) button->GetGameObject().SetActive(shown);
}

}  // namespace

void SyringeController::VisitFields(engine::FieldVisitor& fields) {
  fields("container", container)("cursor", cursor)("iGreenZone", iGreenZone)("iYellowZone", iYellowZone)(
      "iRedZone", iRedZone)("bRetry", bRetry)("bLoose", bLoose)("tText", tText);
}

void SyringeController::Awake() {
  QXSingleton::Awake();
  if (Instance() != this) return;
  engine::Ref<SyringeController> self(this);
  if (bRetry)
    bRetry->onClick.AddListener(*this, [self] {
      if (self) self->OnRetry();
    });
  if (bLoose)
    bLoose->onClick.AddListener(*this, [self] {
      if (self) self->OnGiveUp();
    });
  HideButtons();
  Display(false);
}

void SyringeController::Update() {
  const auto* input = GetWorld().GetSystem<engine::InputSystem>();
  if (input && FingerOnScreen(*input)) Prick();
}

void SyringeController::SetCurrentAnimal(Animal* animal) {
  _currentAnimal = animal;
}

int SyringeController::Level() {
  return DataManager::StoredLevel();
}

// --- attempts ---

void SyringeController::Display(bool display) {
  GetGameObject().SetActive(display);
}

void SyringeController::PlayCursor(float greenRatio, float yellowRatio) {
  _useLastChance = false;
  ShowCursor(greenRatio, yellowRatio);
}

void SyringeController::Replay() {
  _useLastChance = true;
  ShowCursor(_currentGreenRatio, _currentYellowRatio);
}

void SyringeController::ShowCursor(float greenRatio, float yellowRatio) {
  if (Level() <= WIDE_GREEN_LEVEL) greenRatio = 1.0f;
  _currentGreenRatio = greenRatio;
  _currentYellowRatio = yellowRatio;
  if (iRedZone) SetImageRatio(*iRedZone, 1.0f);
  if (iGreenZone) SetImageRatio(*iGreenZone, greenRatio);
  if (iYellowZone) SetImageRatio(*iYellowZone, yellowRatio);
  StartSweep();
  StartPrompt();
  _prick = false;
  OpenContainer();
  HideButtons();
  // A delayed give-up button or a pending end of the last attempt belongs to the attempt that is over.
  StopAllRoutines();
}

void SyringeController::StartSweep() {
  if (!cursor) return;
  GetWorld().Tweens().Kill(*cursor);
  cursor->SetValue(0.0f);
  engine::UiTweens::Value(*cursor, 1.0f, SWEEP_DURATION)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void SyringeController::StartPrompt() {
  if (!tText) return;
  GetWorld().Tweens().Kill(*tText);
  tText->SetLocalScale(glm::vec3(1.0f));
  GetWorld()
      .Tweens()
      .Scale(*tText, 1.2f, 1.0f)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void SyringeController::OpenContainer() {
  if (!container) return;
  container->SetActive(true);
  engine::Transform& panel = container->GetTransform();
  GetWorld().Tweens().Kill(panel);
  panel.SetLocalScale(glm::vec3(0.0f));
  GetWorld().Tweens().Scale(panel, 1.0f, CONTAINER_TWEEN);
}

void SyringeController::HideButtons() {
  ShowButton(bRetry, false);
  ShowButton(bLoose, false);
}

// --- the touch and its evaluation ---

void SyringeController::Prick() {
  if (_prick) return;
  _prick = true;
  float value = 0.0f;
  if (cursor) {
    GetWorld().Tweens().Kill(*cursor);
    value = cursor->Value();
  }
  InvokeCallback(EVALUATION_DELAY, [this, value] { Evaluate(value); });
}

void SyringeController::Evaluate(float value) {
  // Yellow lies inside green, so it is tested first.
  if (IsValueInRange(value, _currentYellowRatio)) {
    if (iYellowZone) DOImageRatio(*iYellowZone, 1.0f);
    GiveSyringes(2);
    return;
  }
  if (iYellowZone) DOImageRatio(*iYellowZone, 0.0f);
  if (IsValueInRange(value, _currentGreenRatio)) {
    if (iGreenZone) DOImageRatio(*iGreenZone, 1.0f);
    GiveSyringes(1);
    return;
  }
  Miss();
}

void SyringeController::Miss() {
  if (iGreenZone) DOImageRatio(*iGreenZone, 0.0f);
  if (iRedZone) DOImageRatio(*iRedZone, 1.0f);
  if (_useLastChance) {
    InvokeCallback(LOOSE_DELAY, [this] { Loose(); });
    return;
  }
  OfferRetry();
}

void SyringeController::OfferRetry() {
  if (bRetry) {
    ShowButton(bRetry, true);
    engine::Transform& button = bRetry->GetTransform();
    GetWorld().Tweens().Kill(button);
    button.SetLocalScale(glm::vec3(1.0f));
    GetWorld()
        .Tweens()
        .Scale(button, 1.1f, 0.5f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  InvokeCallback(GIVE_UP_DELAY, [this] { ShowButton(bLoose, true); });
}

// --- outcomes ---

void SyringeController::GiveSyringes(int multiplier) {
  Character* hero = ControlledCharacter();
  if (hero && _currentAnimal) hero->DoSyringe(*_currentAnimal);
  InvokeCallback(REWARD_DELAY, [this, multiplier] { Reward(multiplier); });
}

void SyringeController::Reward(int multiplier) {
  // The prick also hands the controls back, so it runs even if the animal has gone meanwhile.
  if (Character* hero = ControlledCharacter()) hero->StopSyringe();
  CloseContainer();
  if (Level() <= REWARD_LEVEL) multiplier *= OPENING_MULTIPLIER;
  const Animal* animal = _currentAnimal.Get();
  if (!animal) {
    engine::LogWarning("SyringeController: the pricked animal has gone: no syringes");
    return;
  }
  if (SyringeStack* syringes = SyringeStack::Instance())
    syringes->AddSyringe(animal->syringeType, multiplier * animal->syringeCount);
  if (ItemStack* items = ItemStack::Instance())
    items->AddItem(ItemStack::ItemType::Chicken, multiplier * animal->foodCount);
}

void SyringeController::CloseContainer() {
  if (!container) return;
  engine::Ref<engine::GameObject> panel = container;
  GetWorld().Tweens().Kill(panel->GetTransform());
  GetWorld().Tweens().Scale(panel->GetTransform(), 0.0f, CONTAINER_TWEEN).OnComplete([panel] {
    if (panel) panel->SetActive(false);
  });
}

void SyringeController::Loose() {
  Display(false);
  if (Character* hero = ControlledCharacter()) hero->ExitAction();
  if (_currentAnimal) _currentAnimal->Disappear();
}

// --- buttons ---

void SyringeController::OnRetry() {
  Toolvane::QXManager* services = qxManager();
  if (!services || !services->adsManager) {
    engine::LogWarning("SyringeController: no ads layer: the last chance cannot be offered");
    return;
  }
  engine::Ref<SyringeController> self(this);
  services->adsManager->ShowRewarded([self](bool granted) {
    if (self && granted) self->Replay();
  });
}

void SyringeController::OnGiveUp() {
  engine::Ref<SyringeController> self(this);
  auto giveUp = [self] {
    if (self) self->Loose();
  };
  Toolvane::QXManager* services = qxManager();
  if (services && services->adsManager)
    services->adsManager->ShowInterstitial(giveUp, -1.0f, false);
  else
    giveUp();
}

// --- zones ---

bool SyringeController::IsValueInRange(float value, float ratio) {
  const float start = (1.0f - ratio) / 2.0f;
  return start - kBorderTolerance <= value && value <= start + ratio + kBorderTolerance;
}

void SyringeController::SetImageRatio(engine::UiImage& image, float ratio) {
  auto* rect = image.GetComponent<engine::RectTransform>();
  if (!rect) return;
  // An evaluation's spread or shrink may still be running: the new layout replaces it.
  image.GetWorld().Tweens().Kill(*rect);
  const float start = (1.0f - ratio) / 2.0f;
  rect->SetAnchors({start, 0.0f}, {start + ratio, 1.0f});
}

void SyringeController::DOImageRatio(engine::UiImage& image, float ratio) {
  auto* rect = image.GetComponent<engine::RectTransform>();
  if (!rect) return;
  const float start = (1.0f - ratio) / 2.0f;
  engine::UiTweens::AnchorMin(*rect, {start, 0.0f}, ZONE_TWEEN);
  engine::UiTweens::AnchorMax(*rect, {start + ratio, 1.0f}, ZONE_TWEEN);
}

}  // namespace Brenvik

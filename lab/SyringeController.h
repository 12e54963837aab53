#pragma once

#include "frame/QXSingleton.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Slider;
class Transform;
class UiImage;
}  // namespace engine

namespace Brenvik {

class Animal;

// The syringe timing game on the HUD: a cursor sweeps across a bar of three centred zones (red, the
// whole bar; green; yellow in the middle) and the first touch stops it. Yellow pays double, green the
// normal yield, red is a miss, which offers one retry for a rewarded ad or giving up after an
// interstitial. Its object is active only while the game is on screen.
class SyringeController final : public QXSingleton<SyringeController> {
  ENGINE_COMPONENT(SyringeController)

  static constexpr float SWEEP_DURATION = 1.0f;  // one way across the bar
  static constexpr float EVALUATION_DELAY = 0.25f;
  static constexpr float REWARD_DELAY = 2.0f;   // from a hit to the prick and the reward
  static constexpr float LOOSE_DELAY = 0.5f;    // from a missed last chance to the end
  static constexpr float GIVE_UP_DELAY = 1.0f;  // from a first miss to the give-up button
  static constexpr float ZONE_TWEEN = 0.5f;
  static constexpr float CONTAINER_TWEEN = 0.2f;
  // From this level down green covers the whole bar, and from this level down (REWARD_LEVEL) the yield
  // is tripled: the opening of the game.
  static constexpr int WIDE_GREEN_LEVEL = 1;
  static constexpr int REWARD_LEVEL = 2;
  static constexpr int OPENING_MULTIPLIER = 3;

  void VisitFields(engine::FieldVisitor& fields) override;
  // Registers the instance, wires the two buttons and hides the game.
  void Awake() override;
  // A touch or a held primary button stops the cursor.
  void Update() override;

  void Display(bool display);
  // A new bed visit: the retry is offered again. Starts an attempt.
  void PlayCursor(float greenRatio, float yellowRatio);
  void ShowCursor(float greenRatio, float yellowRatio);
  // Stops the cursor (first call of an attempt only) and evaluates it EVALUATION_DELAY later.
  void Prick();
  // The character pricks; REWARD_DELAY later the bar closes and the inventories fill.
  void GiveSyringes(int multiplier);
  // A last-chance attempt with the ratios of the current one.
  void Replay();
  // Ends the game without reward: the animal disappears from its bed.
  void Loose();
  void HideButtons();

  // True when `value` lies in the centred zone of `ratio`, both ends included.
  static bool IsValueInRange(float value, float ratio);
  // Lays `image` out, at once or over ZONE_TWEEN, as the centred zone of `ratio`.
  static void SetImageRatio(engine::UiImage& image, float ratio);
  void DOImageRatio(engine::UiImage& image, float ratio);

  Animal* CurrentAnimal() const { return _currentAnimal.Get(); }
  void SetCurrentAnimal(Animal* animal);
  bool UseLastChance() const { return _useLastChance; }

  engine::Ref<engine::GameObject> container;  // the bar panel
  engine::Ref<engine::Slider> cursor;         // 0 at the bar's left end, 1 at its right end
  engine::Ref<engine::UiImage> iGreenZone;
  engine::Ref<engine::UiImage> iYellowZone;
  engine::Ref<engine::UiImage> iRedZone;
  engine::Ref<engine::Button> bRetry;    // the last chance, for a rewarded ad
  engine::Ref<engine::Button> bLoose;    // giving up, after an interstitial
  engine::Ref<engine::Transform> tText;  // the prompt, pulsing while the cursor runs

 private:
  void Evaluate(float value);
  void Miss();
  void OfferRetry();
  void Reward(int multiplier);
  void OnRetry();
  void OnGiveUp();
  void CloseContainer();
  void StartSweep();
  void StartPrompt();
  void OpenContainer();
  static int Level();

  bool _prick = false;
  bool _useLastChance = false;
  float _currentGreenRatio = 0.0f;
  float _currentYellowRatio = 0.0f;
  engine::Ref<Animal> _currentAnimal;
};

}  // namespace Brenvik

#pragma once

// A visit to the first lab bed of the shipped scene, played as a person plays it: an animal lies on the
// bed (in the first game the tutorial's, later one laid there by the test as a capture would), the
// character walks into the bed's volume by real drags (in the first game the guided walk takes it
// there), the action button is tapped, and the syringe game is played by touching the screen while the
// cursor sweeps.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "animals/Animal.h"
#include "lab/ItemStack.h"
#include "lab/LabController.h"
#include "lab/Room.h"
#include "lab/SyringeController.h"
#include "lab/SyringeStack.h"
#include "lab/UI_Syringe.h"
#include "platform/core/Prefab.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "services/HouseAdNetwork.h"
#include "services/HouseAdOverlay.h"
#include "tests/animals/HuntingWorld.h"
#include "tutorial/TutoPath.h"

namespace labtest {

// Inside the first room's door, in the bed's action volume; and the corridor outside it.
inline constexpr glm::vec3 kBedVolume{-4.0f, 0.0f, 8.0f};
inline constexpr glm::vec3 kCorridor{0.0f, 0.0f, 8.0f};
// Where a touch meant for the cursor lands: the middle of the screen, clear of every button.
inline constexpr glm::vec2 kScreenTouch{270.0f, 400.0f};

class BedVisit {
 public:
  explicit BedVisit(int level) : hunt(level), _firstGame(level <= 1) {}

  // A goat on the first bed with the zone widths of the test: in the first game the one the tutorial
  // laid there; later one handed to the lab, which lays it BED_DELAY later, while the character walks
  // there.
  void LayPatient(float prickRatio = 0.5f, float bestPrickRatio = 0.1f) {
    if (_firstGame) {
      patient = hunt.Lab().Rooms().front()->Animal;
      ASSERT_TRUE(patient) << "the first game starts with an animal on the first bed";
      patient->prickRatio = prickRatio;
      patient->bestPrickRatio = bestPrickRatio;
      return;
    }
    const auto goat = World().GetResources()->Load<engine::Prefab>("Animals/Goat");
    ASSERT_TRUE(goat);
    engine::GameObject* object = World().Instantiate(*goat, {0, 0, 60}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(object, nullptr);
    patient = object->GetComponent<Brenvik::Animal>();
    patient->prickRatio = prickRatio;
    patient->bestPrickRatio = bestPrickRatio;
    hunt.Run(1);
    hunt.Lab().AddAnimal(*patient);
    hunt.Lab().AddAnimalPopup(*patient);
  }

  // Walks into the bed's volume, taps the action button (closing an ad, as a player would) and waits
  // for the bar.
  void OpenGame() {
    TakeAction();
    WaitForGame();
  }
  void TakeAction() {
    if (_firstGame) {
      WaitForTheGuidedWalk();
    } else {
      hunt.WalkTo(kCorridor);
      hunt.WalkTo(kBedVolume);
    }
    for (int i = 0; i < 60 * 4 && !patient->IsSleeping(); ++i) hunt.Run(1);
    ASSERT_TRUE(patient->IsSleeping());
    ASSERT_TRUE(hunt.Hud().bAction->GetGameObject().ActiveInHierarchy()) << "the bed offers the syringe";
    hunt.App().Tap(*hunt.Hud().bAction);
    hunt.CloseAnyAd();
  }
  void WaitForGame() {
    for (int i = 0; i < 180 && !GameShown(); ++i) hunt.Run(1);
    ASSERT_TRUE(GameShown());
  }

  // Touches the screen once when the cursor, sweeping rightwards, stands at `value` (a multiple of 1/60:
  // the cursor moves 1/60 of the bar per frame).
  void TouchAt(float value) {
    float last = Cursor().Value();
    for (int i = 0; i < 240; ++i) {
      hunt.Run(1);
      const float now = Cursor().Value();
      if (now > last && std::abs(now - value) < 0.004f) {
        Touch();
        return;
      }
      last = now;
    }
    FAIL() << "the cursor never reached " << value;
  }
  void Touch() {
    const std::int64_t next = World().GetTime().FrameCount() + 1;
    hunt.App().Input().Press(next, kScreenTouch).Release(next + 1, kScreenTouch);
    hunt.Run(2);
  }

  // Retry for a rewarded ad: watches it to the end and closes it (granted), or closes it early.
  void Retry(bool watchToTheEnd) {
    auto* network = hunt.App().Root()->GetComponent<Brenvik::Toolvane::HouseAdNetwork>();
    auto* ads = hunt.App().Root()->adsManager.Get();
    for (int i = 0; i < 600 && !ads->IsRewardedAdReady(); ++i) hunt.Run(1);
    ASSERT_TRUE(ads->IsRewardedAdReady());
    hunt.App().Tap(*Game().bRetry);
    ASSERT_TRUE(ads->rewardedVisible());
    Brenvik::Toolvane::HouseAdOverlay* overlay = network->Overlay();
    ASSERT_NE(overlay, nullptr);
    if (!watchToTheEnd) {
      hunt.RunSeconds(1.0f);
      ASSERT_TRUE(network->CloseFullScreenAd());
      hunt.Run(2);
      return;
    }
    for (int i = 0; i < 60 * 20 && !overlay->Completed(); ++i) hunt.Run(1);
    ASSERT_TRUE(overlay->Completed());
    hunt.CloseAnyAd();
  }

  // In the first game the guided walk takes the character to the first bed and holds it there.
  void WaitForTheGuidedWalk() {
    const Brenvik::TutoPath* path = Brenvik::TutoPath::Instance();
    ASSERT_TRUE(path && path->IsPlaying());
    for (int i = 0; i < 60 * 8 && !Shown(hunt.Hud().bAction); ++i) hunt.Run(1);
    hunt.Run(30);  // the turn to the bed ends
  }
  // After the first prick the guided walk goes on to the DNA machine and then gives the controls back.
  void WaitForTheEndOfTheGuidedWalk() {
    const Brenvik::TutoPath* path = Brenvik::TutoPath::Instance();
    ASSERT_NE(path, nullptr);
    for (int i = 0; i < 60 * 15 && !path->IsComplete(); ++i) hunt.Run(1);
    ASSERT_TRUE(path->IsComplete());
  }

  // Drags forwards for half a second and says whether the character walked.
  bool CanWalk() {
    const glm::vec3 before = hunt.Hero().GetTransform().Position();
    hunt.Walk(-1.0f, 30);
    return glm::distance(before, hunt.Hero().GetTransform().Position()) > 0.5f;
  }

  bool GameShown() {
    const Brenvik::SyringeController* game = Brenvik::SyringeController::Instance();
    return game && game->GetGameObject().ActiveInHierarchy();
  }
  bool Shown(const engine::Ref<engine::Button>& button) {
    return button && button->GetGameObject().ActiveInHierarchy();
  }
  Brenvik::SyringeController& Game() { return *Brenvik::SyringeController::Instance(); }
  engine::Slider& Cursor() { return *Game().cursor; }
  Brenvik::SyringeStack& Syringes() { return *Brenvik::SyringeStack::Instance(); }
  int Chickens() { return Brenvik::ItemStack::Instance()->CountOf(Brenvik::ItemStack::ItemType::Chicken); }
  engine::World& World() { return hunt.World(); }

  huntingtest::HuntingWorld hunt;
  engine::Ref<Brenvik::Animal> patient;

 private:
  bool _firstGame;
};

}  // namespace labtest

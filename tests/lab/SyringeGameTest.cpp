// The syringe game at a lab bed of the shipped scene, played through the player's own input: walking by
// drags, the action button, touches while the cursor sweeps, the retry and give-up buttons and the ads
// behind them.

#include <gtest/gtest.h>

#include "frame/DataManager.h"
#include "lab/UI_Item.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "tests/lab/BedVisit.h"

namespace {

using Brenvik::SyringeType;
using labtest::BedVisit;

int StoredOnDisk(BedVisit& visit, const std::string& key) {
  const auto file = visit.hunt.App().DataDirectory() / engine::PreferencesStore::kDefaultFileName;
  return engine::PreferencesStore::Open(file)->GetInt(key, -99);
}

// The road's third step on a fresh install: the first prick pays tripled, raises the level and gives
// the controls back; the room frees itself once the animal has disappeared.
TEST(SyringeGame, TheFirstPrickOfANewGamePaysAndOpensTheWayOn) {
  BedVisit visit(1);
  visit.LayPatient();
  const SyringeType colour = visit.patient->syringeType;
  const int syringes = visit.patient->syringeCount;
  const int food = visit.patient->foodCount;
  visit.OpenGame();
  EXPECT_TRUE(visit.hunt.App().Root() && Brenvik::QXBehaviour::player()->FreezeMovement);
  visit.TouchAt(0.2f);  // at level 1 green covers the whole bar: outside yellow is still a hit

  // 0.25 s until the evaluation, 2 s more until the prick and the reward.
  visit.hunt.RunSeconds(2.3f);
  EXPECT_TRUE(visit.patient->IsPricked);
  ASSERT_EQ(visit.Syringes().SyringeDic().count(colour), 1u);
  const Brenvik::UI_Syringe& counter = *visit.Syringes().SyringeDic().at(colour);
  EXPECT_EQ(counter.tSyringe->text, "x" + std::to_string(3 * syringes));
  const auto* key = Brenvik::MachineController::Instance()->GetButton(colour);
  EXPECT_EQ(counter.iSyringe->color, key->mat.color);
  const auto& chickens =
      *Brenvik::ItemStack::Instance()->ItemDic().at(Brenvik::ItemStack::ItemType::Chicken).uiItem;
  EXPECT_TRUE(chickens.GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(chickens.tItem->text, "x" + std::to_string(3 * food));
  EXPECT_EQ(StoredOnDisk(visit, Brenvik::SyringeStack::GetSyringeKey(colour)), 3 * syringes);
  EXPECT_EQ(StoredOnDisk(visit, "ITEMChicken"), 3 * food);
  EXPECT_EQ(Brenvik::QXBehaviour::dataManager()->GetLevel(), 2);
  EXPECT_EQ(StoredOnDisk(visit, "LEVEL1"), 2);
  EXPECT_TRUE(Brenvik::MachineController::Instance()->doorCollider->IsEnabled()) << "the machine room opens";

  visit.WaitForTheEndOfTheGuidedWalk();  // back out of the room and on to the DNA machine
  EXPECT_TRUE(visit.CanWalk());

  visit.hunt.RunSeconds(visit.patient->disappearDuration * 0.5f);
  EXPECT_FALSE(visit.patient);
  EXPECT_TRUE(visit.hunt.Lab().Rooms().front()->IsFree());
}

}  // namespace

namespace {

constexpr int kLevel = 3;  // past the opening: no wide green, no tripled yield

// A goat (2 syringes, 2 chickens) whose zones are green [0.25, 0.75] and yellow [0.45, 0.55], at
// level 3, with the bar on screen.
struct OpenBar : BedVisit {
  OpenBar() : BedVisit(kLevel) {
    LayPatient(0.5f, 0.1f);
    OpenGame();
  }
  int RedSyringes() { return Syringes().CountOf(SyringeType::Red); }
  bool RoomFree() { return hunt.Lab().Rooms().front()->IsFree(); }
};

TEST(SyringeGame, ATouchCountsByTheZoneUnderTheCursorBordersIncludedYellowFirst) {
  struct Case {
    float value;
    int syringes;  // 0: a miss
  };
  const Case cases[] = {
      {14 / 60.0f, 0}, {0.25f, 2}, {0.45f, 4}, {0.55f, 4}, {0.75f, 2}, {46 / 60.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    OpenBar visit;
    visit.TouchAt(c.value);
    visit.hunt.RunSeconds(0.3f);
    if (c.syringes == 0) {
      EXPECT_TRUE(visit.Shown(visit.Game().bRetry)) << "the last chance is offered at once";
      EXPECT_FALSE(visit.Shown(visit.Game().bLoose));
      visit.hunt.RunSeconds(1.0f);
      EXPECT_TRUE(visit.Shown(visit.Game().bLoose)) << "giving up is offered a second later";
      EXPECT_EQ(visit.RedSyringes(), 0);
      EXPECT_FALSE(visit.patient->IsPricked);
      continue;
    }
    EXPECT_FALSE(visit.Shown(visit.Game().bRetry));
    visit.hunt.RunSeconds(2.0f);
    EXPECT_TRUE(visit.patient->IsPricked);
    EXPECT_EQ(visit.RedSyringes(), c.syringes);
    EXPECT_EQ(visit.Chickens(), c.syringes) << "as many chickens: the goat's food count is its syringe count";
  }
}

// A finger already on the screen when the bar appears stops the cursor on its first frame, at the left
// end: a miss, except in the first level, where green covers the whole bar.
TEST(SyringeGame, AFingerHeldFromBeforeStopsTheCursorAtOnce) {
  // Only the very first level's bar is green from end to end.
  for (const int level : {kLevel, 2, 1}) {
    SCOPED_TRACE(level);
    BedVisit visit(level);
    visit.LayPatient(0.5f, 0.1f);
    visit.TakeAction();
    const std::int64_t down = visit.World().GetTime().FrameCount() + 1;
    visit.hunt.App().Input().Press(down, labtest::kScreenTouch);
    visit.WaitForGame();
    visit.hunt.Run(20);
    visit.hunt.App().Input().Release(visit.World().GetTime().FrameCount() + 1, labtest::kScreenTouch);
    EXPECT_LT(visit.Cursor().Value(), 0.05f);
    visit.hunt.RunSeconds(2.5f);
    EXPECT_EQ(visit.Shown(visit.Game().bRetry), level != 1);
    EXPECT_EQ(visit.patient->IsPricked, level == 1);
  }
}

// The last chance, granted for a watched rewarded ad, pays the full reward; the controls come back.
TEST(SyringeGame, AMissThenAGrantedRetryThenYellowPaysInFull) {
  OpenBar visit;
  visit.TouchAt(0.2f);
  visit.hunt.RunSeconds(0.4f);
  visit.Retry(true);
  EXPECT_TRUE(visit.Game().UseLastChance());
  EXPECT_FALSE(visit.Shown(visit.Game().bRetry));
  visit.TouchAt(0.5f);
  visit.hunt.RunSeconds(2.3f);
  EXPECT_EQ(visit.RedSyringes(), 4);
  EXPECT_EQ(visit.Chickens(), 4);
  visit.hunt.RunSeconds(1.2f);
  EXPECT_TRUE(visit.CanWalk());
}

// A miss on the last chance: half a second later the animal shrinks away from its bed, unpricked and
// unpaid, and the room is free; the controls come back.
TEST(SyringeGame, AMissOnTheLastChanceLosesTheAnimal) {
  OpenBar visit;
  visit.TouchAt(0.2f);
  visit.hunt.RunSeconds(0.4f);
  visit.Retry(true);
  visit.TouchAt(0.2f);
  visit.hunt.RunSeconds(0.6f);
  EXPECT_TRUE(visit.patient) << "not before 0.25 + 0.5 s";
  visit.hunt.RunSeconds(0.4f);  // and the shrink of 0.2 s
  EXPECT_FALSE(visit.patient);
  EXPECT_FALSE(visit.GameShown());
  EXPECT_TRUE(visit.RoomFree());
  EXPECT_EQ(visit.RedSyringes(), 0);
  EXPECT_EQ(visit.Chickens(), 0);
  visit.hunt.RunSeconds(1.0f);
  EXPECT_TRUE(visit.CanWalk());
}

// A rewarded ad closed early leaves the offer as it was; giving up after the interstitial removes the
// animal and its HUD entry and frees the room; the controls come back.
TEST(SyringeGame, ARefusedRetryLeavesTheOfferAndGivingUpLetsTheAnimalGo) {
  OpenBar visit;
  visit.TouchAt(0.2f);
  visit.hunt.RunSeconds(0.4f);
  const float stopped = visit.Cursor().Value();
  visit.Retry(false);
  visit.hunt.RunSeconds(1.0f);
  EXPECT_FALSE(visit.Game().UseLastChance());
  EXPECT_TRUE(visit.Shown(visit.Game().bRetry));
  EXPECT_TRUE(visit.Shown(visit.Game().bLoose));
  EXPECT_EQ(visit.Cursor().Value(), stopped) << "no new attempt";
  ASSERT_EQ(visit.hunt.Lab().UiBeds().size(), 1u);

  visit.hunt.App().Tap(*visit.Game().bLoose);
  visit.hunt.CloseAnyAd();
  visit.hunt.RunSeconds(0.25f);
  EXPECT_FALSE(visit.patient);
  EXPECT_FALSE(visit.GameShown());
  EXPECT_TRUE(visit.RoomFree());
  EXPECT_TRUE(visit.hunt.Lab().UiBeds().empty()) << "the HUD bed entry goes with the animal";
  EXPECT_EQ(visit.RedSyringes(), 0);
  visit.hunt.RunSeconds(1.0f);
  EXPECT_TRUE(visit.CanWalk());
}

// The first two levels pay three times the yield, the third no longer: a green hit on the goat.
TEST(SyringeGame, TheYieldIsTripledUpToLevelTwo) {
  for (const int level : {2, kLevel}) {
    SCOPED_TRACE(level);
    BedVisit visit(level);
    visit.LayPatient(0.5f, 0.1f);
    visit.OpenGame();
    visit.TouchAt(0.35f);
    visit.hunt.RunSeconds(2.3f);
    const int factor = level <= 2 ? 3 : 1;
    EXPECT_EQ(visit.Syringes().CountOf(SyringeType::Red), factor * visit.patient->syringeCount);
    EXPECT_EQ(visit.Chickens(), factor * visit.patient->foodCount);
  }
}

}  // namespace

// The DNA strand of the shipped machine: what a filled strand matches, what the eraser gives back, what
// presses during a creation do, and the reward dinosaur. Played at level 3 (every machine control shown)
// by taps on the machine's panel and the HUD.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "animals/Animal.h"
#include "platform/ui/UiImage.h"
#include "tests/dna/MachineWorld.h"

namespace {

using Brenvik::SyringeType;
using dnatest::MachineWorld;
using dnatest::Stock;

constexpr SyringeType R = SyringeType::Red;
constexpr SyringeType Y = SyringeType::Yellow;
constexpr SyringeType G = SyringeType::Green;
constexpr SyringeType B = SyringeType::Blue;

Stock FourOfEach() {
  return {{R, 4}, {Y, 4}, {G, 4}, {B, 4}};
}

// The ids of the zoo's animals in joining order.
std::vector<int> ZooIds(MachineWorld& game) {
  std::vector<int> ids;
  for (const auto& animal : game.Zoo().Animals())
    if (animal) ids.push_back(animal->ID);
  return ids;
}

// From the match to the landing and the strand's clearing a second later, with the interstitial closed.
void RunCreation(MachineWorld& game) {
  game.RunSeconds(Brenvik::DNAController::MATCH_DELAY + 0.1f);
  game.Game().CloseAnyAd();
  game.RunSeconds(5.0f);
}

struct MatchCase {
  const char* what;
  std::vector<SyringeType> keys;
  std::optional<int> created;
};

class StrandMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(StrandMatch, AFullStrandCreatesTheDinosaurWhoseRecipeItSpellsInSlotOrder) {
  const MatchCase& match = GetParam();
  MachineWorld game(3, FourOfEach(), {1});
  ASSERT_TRUE(game.Ready());
  game.EnterMachine();
  game.TapKeys(match.keys);
  EXPECT_TRUE(game.Strand().IsFull());
  EXPECT_EQ(game.Filled(), match.keys);
  const std::vector<int> before = ZooIds(game);
  EXPECT_EQ(game.Strand().IsRunning(), match.created.has_value());
  RunCreation(game);

  if (match.created) {
    std::vector<int> expected = before;
    expected.push_back(*match.created);
    EXPECT_EQ(ZooIds(game), expected) << "the new dinosaur joins the zoo";
    EXPECT_EQ(game.Level(), 4);
    EXPECT_EQ(game.Strand().CurrentId(), 0) << "cleared a second after the landing";
    for (const SyringeType colour : {R, Y, G, B})
      EXPECT_EQ(game.Stocked(colour),
                4 - static_cast<int>(std::count(match.keys.begin(), match.keys.end(), colour)))
          << "the syringes used stay used";
    return;
  }
  // No match: the strand stays full and takes nothing more.
  EXPECT_EQ(ZooIds(game), before);
  EXPECT_EQ(game.Level(), 3);
  EXPECT_TRUE(game.Strand().IsFull());
  EXPECT_FALSE(game.Strand().IsRunning());
  const int red = game.Stocked(R);
  game.TapKey(R);
  EXPECT_EQ(game.Stocked(R), red) << "a press on a full strand costs nothing";
  EXPECT_EQ(game.Filled(), match.keys);
  // One eraser press gives back exactly one syringe, of the last slot's colour.
  const SyringeType last = match.keys.back();
  const int lastBefore = game.Stocked(last);
  game.TapEraser();
  EXPECT_FALSE(game.Strand().IsFull());
  EXPECT_EQ(game.Strand().CurrentId(), 3);
  EXPECT_EQ(game.Stocked(last), lastBefore + 1);
  EXPECT_EQ(game.Machine().GetButton(last)->_tValue->text, std::to_string(lastBefore + 1));
  game.RunSeconds(0.6f);
  EXPECT_EQ(game.SlotColour(3), game.Strand()._defaultElementMat.color) << "the slot is empty again";
}

INSTANTIATE_TEST_SUITE_P(
    Recipes, StrandMatch,
    ::testing::Values(MatchCase{"Stegosaurus", {R, R, R, R}, 1}, MatchCase{"Triceratops", {G, Y, G, R}, 2},
                      MatchCase{"TriceratopsColoursInAnotherOrder", {G, G, Y, R}, std::nullopt},
                      MatchCase{"TheStarterMadeAgain", {Y, R, Y, R}, 0},
                      MatchCase{"NoRecipeAtAll", {B, B, B, B}, std::nullopt}),
    [](const ::testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.what); });

TEST(Strand, OfTwoRecipesEqualToTheSlotsTheLaterOneInTheCatalogueIsCreated) {
  MachineWorld game(3, FourOfEach(), {1});
  ASSERT_TRUE(game.Ready());
  // A catalogue in which the Pteranodon (4) spells the Stegosaurus's (1) recipe too.
  for (Brenvik::Dino& dino : Brenvik::DinoManager::Instance()->dinos)
    if (dino.id == 4) dino.dnaPatter = {R, R, R, R};
  game.EnterMachine();
  game.TapKeys({R, R, R, R});
  ASSERT_TRUE(game.Strand().IsRunning());
  RunCreation(game);
  EXPECT_EQ(ZooIds(game).back(), 4);
  EXPECT_TRUE(Brenvik::DinoManager::Instance()->IsDinoUnlock(4));
}

TEST(Strand, TheEraserOnAnEmptyStrandAndDuringACreationChangesNothing) {
  MachineWorld game(3, FourOfEach(), {1});
  ASSERT_TRUE(game.Ready());
  game.EnterMachine();
  game.TapEraser();
  EXPECT_EQ(game.Strand().CurrentId(), 0);
  EXPECT_FALSE(game.Strand().IsFull());
  EXPECT_EQ(game.Stocked(R), 4) << "nothing given back";

  game.TapKeys({R, R, R, R});
  ASSERT_TRUE(game.Strand().IsRunning());
  // During the second before the ad, and while the dinosaur is shown, presses change nothing.
  game.TapEraser();
  game.TapKey(Y);
  EXPECT_EQ(game.Filled(), (std::vector<SyringeType>{R, R, R, R}));
  EXPECT_EQ(game.Stocked(R), 0);
  EXPECT_EQ(game.Stocked(Y), 4);
  game.RunSeconds(Brenvik::DNAController::MATCH_DELAY);
  game.Game().CloseAnyAd();
  game.RunSeconds(1.0f);
  ASSERT_NE(game.Strand().CreatedAnimal(), nullptr);
  game.Strand().RemoveSyringe();  // the HUD has gone with the panel: the eraser's own operation
  EXPECT_EQ(game.Strand().CurrentId(), 4);
  EXPECT_EQ(game.Stocked(R), 0);
}

TEST(Strand, AGrantedRewardCreatesThePadsRewardDinosaurOverPartlyFilledSlotsAndClearsThem) {
  constexpr int kTyrannosaurus = 7;
  MachineWorld game(3, FourOfEach(), {1});
  ASSERT_TRUE(game.Ready());
  game.EnterMachine();
  const engine::Button& reward = *game.Strand()._bReward;
  EXPECT_FALSE(reward.GetGameObject().ActiveInHierarchy()) << "the pad shows the Triceratops";
  // Page back from the first dinosaur to make (2) round to the last, the reward Tyrannosaurus.
  game.TapInWorld(*game.Machine()._bPrevious);
  ASSERT_EQ(game.Pad().CurrentDino()->id, kTyrannosaurus);
  EXPECT_TRUE(reward.GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(game.Strand()._iReward->sprite.path, dnatest::CatalogueDino(kTyrannosaurus).icon.path);
  game.TapKeys({R, G});

  // A refused ad leaves everything as it was.
  game.WaitForRewardedAd();
  game.TapInWorld(reward);
  game.WatchRewardedAd(false);
  EXPECT_TRUE(reward.GetGameObject().ActiveInHierarchy());
  EXPECT_FALSE(game.Strand().IsRunning());
  EXPECT_EQ(game.Strand().CurrentId(), 2);

  game.WaitForRewardedAd();
  game.TapInWorld(reward);
  game.WatchRewardedAd(true);
  EXPECT_FALSE(reward.GetGameObject().ActiveInHierarchy());
  EXPECT_TRUE(game.Strand().IsRunning()) << "the strand belongs to the creation";
  game.TapKey(R);
  EXPECT_EQ(game.Strand().CurrentId(), 2) << "no syringe goes in meanwhile";
  game.RunSeconds(5.0f);
  EXPECT_EQ(ZooIds(game).back(), kTyrannosaurus);
  EXPECT_EQ(game.Level(), 4);
  EXPECT_EQ(game.Strand().CurrentId(), 0) << "the slots are cleared";
  EXPECT_EQ(game.Stocked(R), 3) << "and their syringes are not given back";
  EXPECT_EQ(game.Stocked(G), 3);
}

TEST(Strand, LeavingDuringACreationLetsItLandWithoutTakingTheStationAgain) {
  MachineWorld game(3, FourOfEach(), {1});
  ASSERT_TRUE(game.Ready());
  game.EnterMachine();
  game.TapKeys({R, R, R, R});
  ASSERT_TRUE(game.Strand().IsRunning());
  game.App().Tap(*game.Hud().bCancelMachine);
  // Out of the machine's volume and back in: the action is offered again.
  game.Game().Walk(-1.0f, 30);
  game.Game().Walk(1.0f, 30);
  ASSERT_TRUE(game.Hud().bAction->GetGameObject().ActiveInHierarchy());
  game.Game().CloseAnyAd();
  game.RunSeconds(5.0f);
  EXPECT_EQ(ZooIds(game).back(), 1) << "the Stegosaurus landed";
  EXPECT_TRUE(game.Hud().bAction->GetGameObject().ActiveInHierarchy()) << "and the action is still offered";
  EXPECT_FALSE(Brenvik::QXBehaviour::player()->FreezeMovement);
}

}  // namespace

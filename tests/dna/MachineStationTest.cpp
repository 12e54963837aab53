// The shipped DNA machine as a station: walking in, the panel, the colour keys against the stock, the
// first-game gates, leaving, and the operations no control of the game starts (the shuffle, the recipe
// feeder, the stock check).

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/core/Maths.h"
#include "platform/physics/Collider.h"
#include "tests/dna/MachineWorld.h"

namespace {

using Brenvik::SyringeType;
using dnatest::MachineWorld;

// A missing widget counts as hidden. The active state is asked of the whole hierarchy, so a widget
// whose own flag is on still counts as hidden under an inactive parent.
bool Shown(const engine::Component* widget) {
  return widget && widget->GetGameObject().ActiveInHierarchy();
}

// Compares all four channels together, alpha included, since colours read back from a material may
// carry rounding. Two colours that differ only by 0.0005 in red match; a difference of 0.002 does
// not.
bool Near(const glm::vec4& a, const glm::vec4& b) {
  return glm::length(a - b) < 1e-3f;
}

// The index is a place on the panel, not a colour: after a shuffle the two no longer agree. The
// value comes from the mesh as drawn, which can differ from the key's own `mat` while the colours
// are hidden.
glm::vec4 KeyMeshColour(MachineWorld& game, int index) {
  const auto& key = game.Machine().MachineButtons()[static_cast<std::size_t>(index)];
  return key->meshButton->GetComponent<engine::MeshRenderer>()->MaterialColor(0);
}

// Follows one visit from idle to idle, so each state changed on entering is checked again after
// leaving.
TEST(MachineStation, EnteringWalksTheCharacterInTurnsTheCameraAndRaisesThePanelLeavingLowersIt) {
  MachineWorld game(3, {}, {1});
  ASSERT_TRUE(game.Ready());
  Brenvik::MachineController& machine = game.Machine();
  engine::Transform& panel = machine._panel->GetTransform();
  // Worked out before entering, while the panel is still at rest. Subtracting the same offset
  // after leaving gives the rest height back.
  const float raised = panel.LocalPosition().y + Brenvik::MachineController::PANEL_OFFSET;
  EXPECT_FALSE(machine.MachineButtons().front()->Image()->raycastTarget) << "keys take no taps while idle";

  game.EnterMachine();
  engine::Transform& body = game.Hero().GetTransform();
  const glm::vec3 spot = machine._characterPos->Position();
  // Only x and z are compared, so a height difference between the body and the marker does not
  // matter.
  EXPECT_LT(glm::distance(glm::vec2(body.Position().x, body.Position().z), glm::vec2(spot.x, spot.z)), 0.05f);
  // For unit vectors a dot product above 0.999 means the directions are less than about 2.6
  // degrees apart.
  EXPECT_GT(glm::dot(body.Forward(), machine._characterPos->Forward()), 0.999f);
  const engine::Transform& view = game.Game().Camera().GetTransform();
  const glm::vec3 toTarget = glm::normalize(machine._eyeTarget->Position() - view.Position());
  EXPECT_GT(glm::dot(view.Forward(), toTarget), 0.999f) << "the camera looks at the machine";
  EXPECT_NEAR(panel.LocalPosition().y, raised, 0.01f);
  EXPECT_TRUE(machine.MachineButtons().front()->Image()->raycastTarget);
  auto* controls = Brenvik::QXBehaviour::player();
  EXPECT_TRUE(controls->FreezeMovement && controls->FreezeRotation && controls->FreezeCam);
  EXPECT_FALSE(game.Hud().mainPanel->ActiveSelf());
  EXPECT_FALSE(game.Syringes().GetGameObject().ActiveSelf()) << "the stock display makes room";
  EXPECT_TRUE(machine._bNext->interactable);

  game.App().Tap(*game.Hud().bCancelMachine);
  game.RunSeconds(0.6f);
  EXPECT_NEAR(panel.LocalPosition().y, raised - Brenvik::MachineController::PANEL_OFFSET, 0.01f);
  EXPECT_FALSE(controls->FreezeMovement || controls->FreezeRotation || controls->FreezeCam);
  EXPECT_TRUE(game.Hud().mainPanel->ActiveSelf());
  EXPECT_TRUE(game.Syringes().GetGameObject().ActiveSelf());
  EXPECT_FALSE(machine._bNext->interactable);
  EXPECT_FALSE(machine.MachineButtons().front()->Image()->raycastTarget);
  // The sunk panel in front of the character takes no presses: a drag walks towards it.
  const float x = body.Position().x;
  // The start x is read after the panel has sunk, so the half unit has to come from this walk
  // alone.
  game.Game().Walk(1.0f, 20);
  EXPECT_GT(body.Position().x, x + 0.5f);
}

// Red has no stock and Blue has one syringe, so one world covers both a press that fills nothing
// and the press that uses up a colour.
TEST(MachineStation, AColourOutOfStockOnlyPressesTheLastOneFillsASlotAndLeavesTheStock) {
  MachineWorld game(3, {{SyringeType::Blue, 1}}, {1});
  ASSERT_TRUE(game.Ready());
  game.EnterMachine();
  Brenvik::UI_MachineButton& red = *game.Machine().GetButton(SyringeType::Red);
  EXPECT_EQ(red._tValue->text, "0");
  const float rest = red.GetTransform().LocalPosition().z;
  game.TapInWorld(red);
  // The first wait ends while the key is still down, and the second brings it back to rest. Longer
  // waits here would miss the pressed state.
  game.RunSeconds(0.2f);
  EXPECT_GT(red.GetTransform().LocalPosition().z, rest + 1.0f) << "the key sinks in";
  EXPECT_FALSE(red.Button()->interactable) << "and takes no press until it is back";
  game.RunSeconds(0.4f);
  EXPECT_NEAR(red.GetTransform().LocalPosition().z, rest, 0.01f);
  EXPECT_TRUE(red.Button()->interactable);
  EXPECT_EQ(game.Strand().CurrentId(), 0);
  EXPECT_EQ(red._tValue->text, "0");

  game.TapKey(SyringeType::Blue);
  EXPECT_EQ(game.Filled(), std::vector<SyringeType>{SyringeType::Blue});
  EXPECT_EQ(game.Machine().GetButton(SyringeType::Blue)->_tValue->text, "0");
  EXPECT_FALSE(game.Syringes().SyringeDic().contains(SyringeType::Blue)) << "the stock lists Blue no more";
  // The default of -1 tells a stored zero from a key that was never written: the last Blue must be
  // saved as 0, although the stock's own list has dropped the colour.
  EXPECT_EQ(game.App().Store().GetInt(dnatest::SyringeKey(SyringeType::Blue), -1), 0);
}

// One row of expectations for a level: whether the two buttons are shown, and whether the hint is.
struct GateCase {
  int level;
  bool controls;  // the cancel and eraser buttons
  bool hint;
};

class MachineGates : public ::testing::TestWithParam<GateCase> {};

TEST_P(MachineGates, TheFirstGameHidesCancelAndEraserAndShowsTheHint) {
  const GateCase gate = GetParam();
  // Level 2 starts with no stored dinosaur besides the starter, level 3 with dinosaur 1 already
  // made. Four Reds are just enough for the strand filled below.
  MachineWorld game(gate.level, {{SyringeType::Red, 4}},
                    gate.level > 2 ? std::vector<int>{1} : std::vector<int>{});
  ASSERT_TRUE(game.Ready());
  game.EnterMachine();
  EXPECT_EQ(Shown(game.Hud().bCancelMachine.Get()), gate.controls);
  EXPECT_EQ(Shown(game.Hud().bEraser.Get()), gate.controls);
  EXPECT_EQ(game.Machine()._tuto->ActiveInHierarchy(), gate.hint);
  // The creation puts the hints away in the first game.
  game.TapKeys({SyringeType::Red, SyringeType::Red, SyringeType::Red, SyringeType::Red});
  // Runs past the delay between the match and the ad, so that the ad is up when it is closed. The
  // hint must then be off at both levels, though only at level 2 was it on before.
  game.RunSeconds(1.1f);
  game.Game().CloseAnyAd();
  game.Run(2);
  EXPECT_FALSE(game.Machine()._tuto->ActiveInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Levels, MachineGates,
                         ::testing::Values(GateCase{2, false, true}, GateCase{3, true, false}));

class MachineLeaving : public ::testing::TestWithParam<int> {};

// The zoo's indicator is expected at level 3 and not at 4, while the sniper's is expected at both.
// The character is not moved after the tap, which is why the machine's own indicator stays off.
TEST_P(MachineLeaving, LeavingUpToLevelThreeShowsTheSniperAndZooIndicators) {
  const int level = GetParam();
  MachineWorld game(level, {}, {1, 2});
  ASSERT_TRUE(game.Ready());
  auto& waypoints = *Brenvik::WaypointController::Instance();
  game.EnterMachine();
  EXPECT_FALSE(waypoints.zooWaypoint->IsEnabled()) << "the action hides every indicator";
  game.App().Tap(*game.Hud().bCancelMachine);
  game.Run(2);
  EXPECT_EQ(waypoints.zooWaypoint->IsEnabled(), level <= 3);
  EXPECT_TRUE(waypoints.sniperWaypoint->IsEnabled()) << "leaving any station but the post shows the post";
  EXPECT_FALSE(waypoints.machineWaypoint->IsEnabled()) << "the character still stands at the machine";
}

INSTANTIATE_TEST_SUITE_P(Levels, MachineLeaving, ::testing::Values(3, 4));

// Nothing is entered or tapped here: the closed door and the inactive indicator must already hold
// once the level 1 scene is ready.
TEST(MachineStation, TheVeryFirstStageShutsTheWayIn) {
  MachineWorld first(1);
  ASSERT_TRUE(first.Ready());
  EXPECT_FALSE(first.Machine().doorCollider->IsEnabled());
  EXPECT_FALSE(Brenvik::WaypointController::Instance()->machineWaypoint->GetGameObject().ActiveSelf());
}

struct StockCase {
  dnatest::Stock stock;
  bool enough;
};

// The recipe needs two Reds and one Blue. One Red with five Blues fails although six syringes are
// there, two Reds with one Blue is exactly enough, and three Reds fail for want of Blue.
TEST(MachineStation, CanCreateDinoCountsEveryColourOfTheRecipe) {
  const Brenvik::Dino recipe{.id = 9, .dnaPatter = {SyringeType::Red, SyringeType::Red, SyringeType::Blue}};
  const std::vector<StockCase> cases = {
      {{{SyringeType::Red, 1}, {SyringeType::Blue, 5}}, false},
      {{{SyringeType::Red, 2}, {SyringeType::Blue, 1}}, true},
      {{{SyringeType::Red, 3}}, false},
      {{}, false},
  };
  for (const StockCase& stocked : cases) {
    // The stock is written to the store before the scene loads, so each case needs a world of its
    // own.
    MachineWorld game(3, stocked.stock, {1});
    ASSERT_TRUE(game.Ready());
    EXPECT_EQ(game.Machine().CanCreateDino(recipe), stocked.enough)
        << stocked.stock.size() << " colours, " << (stocked.stock.empty() ? 0 : stocked.stock.begin()->second)
        << " red";
    EXPECT_TRUE(game.Machine().CanCreateDino(Brenvik::Dino{})) << "an empty recipe needs nothing";
  }
}

// Starts the shuffle by a direct call and samples the key meshes while the colours show, after
// they are hidden, and after leaving.
TEST(MachineStation, TheShuffleDealsEveryColourOnceHidesThemAndStopsWhenTheStationIsLeft) {
  MachineWorld game(2, {}, {});
  ASSERT_TRUE(game.Ready());
  game.EnterMachine();
  Brenvik::MachineController& machine = game.Machine();
  machine.PlayMachine();
  // Read straight after the call, so the deal must be done by the time it returns. Multisets keep
  // duplicates, so a colour dealt twice shows up as well as one left out.
  std::multiset<SyringeType> dealt;
  for (const auto& key : machine.MachineButtons()) dealt.insert(key->syringeType);
  std::multiset<SyringeType> all;
  for (int i = 0; i < Brenvik::kSyringeTypeCount; ++i) all.insert(static_cast<SyringeType>(i));
  EXPECT_EQ(dealt, all) << "a permutation of the colours";
  game.RunSeconds(0.3f);
  for (int i = 0; i < Brenvik::kSyringeTypeCount; ++i)
    EXPECT_TRUE(
        Near(KeyMeshColour(game, i), machine.MachineButtons()[static_cast<std::size_t>(i)]->mat.color));
  EXPECT_TRUE(machine._tutoV2->ActiveSelf()) << "the first game points at the orange key";
  // Looked up by colour after the deal, because the shuffle may have put Orange on another key.
  // The hint sits half a unit from that mesh, against its right direction.
  const auto& orange = machine.GetButton(SyringeType::Orange)->meshButton->GetTransform();
  EXPECT_LT(
      glm::distance(machine._tutoV2->GetTransform().Position(), orange.Position() - 0.5f * orange.Right()),
      0.01f);

  // Together with the 0.3 s above this makes 1.7 s, just past the hiding. The station is still
  // selecting then; only the exit ends that.
  game.RunSeconds(1.4f);
  for (int i = 0; i < Brenvik::kSyringeTypeCount; ++i)
    EXPECT_TRUE(Near(KeyMeshColour(game, i), machine._defaultButtonMat.color)) << "hidden after 1.5 s";
  EXPECT_FALSE(machine._tutoV2->ActiveSelf());
  EXPECT_TRUE(machine.IsSelecting());

  machine.Exit();
  EXPECT_FALSE(machine.IsSelecting());
  game.RunSeconds(6.0f);
  for (int i = 0; i < Brenvik::kSyringeTypeCount; ++i)
    EXPECT_TRUE(Near(KeyMeshColour(game, i), machine._defaultButtonMat.color)) << "no shuffle after leaving";
}

// The recipe takes two Greens, a Yellow and a Red, but the stock holds a single Green. The strand
// can fill only because the feeder does not draw on the stock.
TEST(MachineStation, TheRecipeFeederSpellsThePadsDinosaurWithoutTouchingTheStock) {
  MachineWorld game(3, {{SyringeType::Green, 1}}, {1});
  ASSERT_TRUE(game.Ready());
  game.EnterMachine();
  ASSERT_EQ(game.Pad().CurrentDino()->id, 2) << "the Triceratops: Green, Yellow, Green, Red";
  game.Machine().CreateDino();
  // Three slots are filled at 1.05 s and the fourth by 1.55 s, when the full strand matches and
  // the creation runs. Green must still count 1 afterwards.
  game.RunSeconds(1.05f);
  EXPECT_EQ(game.Filled(),
            (std::vector<SyringeType>{SyringeType::Green, SyringeType::Yellow, SyringeType::Green}));
  game.RunSeconds(0.5f);
  EXPECT_TRUE(game.Strand().IsRunning());
  EXPECT_EQ(game.Stocked(SyringeType::Green), 1);
}

}  // namespace

// The shipped recipe pad: taken out and put away with the HUD's PAD button, paged with the HUD's arrows
// over the dinosaurs still to be made, each shown as a small model and its recipe in colours.

#include <gtest/gtest.h>

#include <vector>

#include "animals/Animal.h"
#include "animals/HuntController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiImage.h"
#include "tests/dna/MachineWorld.h"

namespace {

using Brenvik::Character;
using dnatest::MachineWorld;

// Takes the pad out with the HUD's button, as a player does.
void TakePadOut(MachineWorld& game) {
  // The button is a toggle, so a second call puts the pad away again; the first test uses it both
  // ways.
  game.App().Tap(*game.Hud().bPad);
  game.Run(2);
}

// Ids start at 0 for the starter, so -1 cannot be mistaken for a dinosaur.
int Shown(MachineWorld& game) {
  const Brenvik::Dino* dino = game.Pad().CurrentDino();
  return dino ? dino->id : -1;
}

TEST(Pad, ThePadButtonTakesThePadOutAndPutsItAway) {
  MachineWorld game(3, {}, {1});
  ASSERT_TRUE(game.Ready());
  Brenvik::MenuGame& hud = game.Hud();
  EXPECT_EQ(game.Hero().CurrentItem(), Character::ItemType::None) << "empty hands at the start";
  EXPECT_FALSE(hud.padPanel->ActiveSelf());

  TakePadOut(game);
  EXPECT_EQ(game.Hero().CurrentItem(), Character::ItemType::Pad);
  EXPECT_TRUE(game.Hero().pad->ActiveInHierarchy());
  EXPECT_TRUE(hud.padPanel->ActiveSelf());
  EXPECT_EQ(hud.iPad->sprite.path, hud.sPadOn.path);

  TakePadOut(game);
  EXPECT_EQ(game.Hero().CurrentItem(), Character::ItemType::None);
  EXPECT_FALSE(game.Hero().pad->ActiveInHierarchy());
  EXPECT_FALSE(hud.padPanel->ActiveSelf());
  EXPECT_EQ(hud.iPad->sprite.path, hud.sPadOff.path);

  // The sniper's scope puts the pad's panel away.
  TakePadOut(game);
  // The pad is out again after the third press, so the scope has an open panel to close and a lit
  // icon to turn off.
  game.Game().EnterScope();
  EXPECT_FALSE(hud.padPanel->ActiveSelf());
  EXPECT_EQ(hud.iPad->sprite.path, hud.sPadOff.path);
}

TEST(Pad, ThePadPagesBothWaysOverTheDinosaursNotYetMadeWithTheirModelAndRecipe) {
  MachineWorld game(4, {}, {2, 3});
  ASSERT_TRUE(game.Ready());
  TakePadOut(game);
  // The list opens with the dinosaur shown before any tap, so five taps give six entries: 1, 4, 5,
  // 6, 7 and then 1 again.
  std::vector<int> forwards{Shown(game)};
  for (int i = 0; i < 5; ++i) {
    game.App().Tap(*game.Hud().bNextDino);
    forwards.push_back(Shown(game));
  }
  EXPECT_EQ(forwards, (std::vector<int>{1, 4, 5, 6, 7, 1})) << "0, 2 and 3 exist; round to the first again";
  game.App().Tap(*game.Hud().bPrevDino);
  EXPECT_EQ(Shown(game), 7) << "back from the first comes the last";

  // The model of the shown dinosaur sits on the pad, inert; the elements spell its recipe.
  game.App().Tap(*game.Hud().bPrevDino);
  // Two steps back from dinosaur 1: the first wraps round to 7, this one reaches 6.
  ASSERT_EQ(Shown(game), 6);
  game.Run(2);
  engine::GameObject* model = game.Pad().CurrentDinoInstance();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetTransform().Parent(), game.Pad()._dinoContainer.Get());
  EXPECT_EQ(model->GetTransform().LocalScale(), glm::vec3(Brenvik::PadController::MODEL_SCALE));
  EXPECT_EQ(model->GetComponent<Brenvik::Animal>()->syringeType, Brenvik::SyringeType::Pink)
      << "the Brachiosaurus";
  // The model carries the same component as a living animal; it must be disabled so that the copy
  // on the pad does not act as one.
  EXPECT_FALSE(model->GetComponent<Brenvik::Animal>()->IsEnabled());
  EXPECT_EQ(game.Pad()._dinoContainer->Children().size(), 1u) << "one model at a time";
  const Brenvik::Dino& brachiosaurus = dnatest::CatalogueDino(6);
  // The expected colours come from the machine's keys, which ties the pad and the panel to the
  // same colour for each syringe.
  for (std::size_t i = 0; i < brachiosaurus.dnaPatter.size(); ++i)
    EXPECT_EQ(game.Pad()._elements[i].meshes.front()->MaterialColor(0),
              game.KeyColour(brachiosaurus.dnaPatter[i]))
        << "element " << i;
}

TEST(Pad, ARewardDinosaurHidesItsRecipeAndIsReportedToTheMachine) {
  MachineWorld game(3, {}, {1});
  ASSERT_TRUE(game.Ready());
  std::vector<int> reported;
  // Subscribed once the scene is ready, so the pad's initial choice is not recorded. Taking the
  // pad out must report nothing either, since a single 7 is expected after one page.
  game.Pad().OnSetDino.Subscribe([&reported](const Brenvik::Dino& dino) { reported.push_back(dino.id); });
  TakePadOut(game);
  game.App().Tap(*game.Hud().bPrevDino);
  ASSERT_EQ(Shown(game), 7) << "the Tyrannosaurus, the reward dinosaur";
  EXPECT_EQ(reported, std::vector<int>{7});
  // Every element has to wear the default colour, so the recipe is not given away.
  for (const auto& element : game.Pad()._elements)
    EXPECT_EQ(element.meshes.front()->MaterialColor(0), game.Pad()._defaultDNAMat.color);
  EXPECT_TRUE(game.Strand()._bReward->GetGameObject().ActiveSelf()) << "the machine offers it";
  // One step on from the last dinosaur wraps round to 2, an ordinary one, and the machine
  // withdraws its offer.
  game.App().Tap(*game.Hud().bNextDino);
  EXPECT_FALSE(game.Strand()._bReward->GetGameObject().ActiveSelf());
}

// Dinosaur 0 is always made, so storing 1 to 7 leaves nothing to page over. Both arrows are tapped
// because each wraps at its own end, and with an empty list neither may produce a dinosaur or a
// model.
TEST(Pad, WithEveryDinosaurMadeThePadShowsNoneAndDoesNotPage) {
  MachineWorld game(9, {}, {1, 2, 3, 4, 5, 6, 7});
  ASSERT_TRUE(game.Ready());
  EXPECT_EQ(game.Pad().CurrentDino(), nullptr);
  EXPECT_EQ(game.Pad().CurrentDinoInstance(), nullptr);
  TakePadOut(game);
  game.App().Tap(*game.Hud().bNextDino);
  game.App().Tap(*game.Hud().bPrevDino);
  EXPECT_EQ(game.Pad().CurrentDino(), nullptr);
  EXPECT_EQ(game.Pad().CurrentDinoInstance(), nullptr);
}

}  // namespace

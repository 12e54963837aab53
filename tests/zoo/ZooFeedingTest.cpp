// The zoo as a player reaches and uses it on the shipped main scene: the walk there from the lab's
// entrance, the food button the feeding area offers, chickens thrown with it and eaten, and what leaving
// the area takes away.

#include <gtest/gtest.h>

#include "tests/zoo/ZooWorld.h"

namespace {

using zootest::ZooWorld;

TEST(ZooFeeding, TheZooIndicatorAndADragDownThePassageTakeTheCharacterFromTheEntranceIntoTheZoo) {
  testsupport::TempFolder data;
  ZooWorld game(data.Path(), std::nullopt, 1);
  ASSERT_TRUE(game.Game().ready);
  EXPECT_FALSE(game.FoodShown()) << "no food button in the lab";
  game.TravelToZoo();
  engine::Transform& hero = game.Hero().GetTransform();
  EXPECT_LT(hero.Position().x, 3.0f) << "the travel ends in the corridor, at the passage's door";
  EXPECT_FALSE(game.FoodShown());
  game.Game().Walk(1.0f, 4 * 60);
  EXPECT_GT(hero.Position().x, 16.0f) << "nothing in the passage stops a straight walk";
  EXPECT_NEAR(hero.Position().z, 31.0f, 0.5f);
  EXPECT_TRUE(game.FoodShown()) << "the feeding area starts at the passage's gate";
  game.Game().WalkTo(glm::vec3(30.0f, 0.0f, 26.0f));
  EXPECT_LT(glm::distance(hero.Position(), glm::vec3(30.0f, 0.0f, 26.0f)), 0.6f) << "on the avenue";
  EXPECT_TRUE(game.FoodShown());
  // The way back out through the DNA room's zoo door and its path.
  for (const glm::vec3 stop : {glm::vec3(30, 0, 15), glm::vec3(20, 0, 15), glm::vec3(12.3f, 0, 15)})
    game.Game().WalkTo(stop);
  EXPECT_LT(hero.Position().x, 12.9f) << "in the DNA room, through its zoo door";
  EXPECT_NEAR(hero.Position().z, 15.0f, 0.6f);
  EXPECT_FALSE(game.FoodShown());
}

TEST(ZooFeeding, TheFoodButtonComesOnlyWithChickensInStockWhenTheCharacterWalksIn) {
  struct Case {
    int chickens;
    bool shown;
  };
  for (const Case c : {Case{0, false}, Case{1, true}}) {
    SCOPED_TRACE(c.chickens);
    testsupport::TempFolder data;
    ZooWorld game(data.Path(), std::nullopt, c.chickens);
    ASSERT_TRUE(game.Game().ready);
    game.WalkIntoZoo();
    EXPECT_EQ(game.FoodShown(), c.shown);
    Brenvik::ItemStack::Instance()->AddItem(Brenvik::ItemStack::ItemType::Chicken, 2);
    game.Run(10);
    EXPECT_EQ(game.FoodShown(), c.shown) << "a chicken gained inside brings no button";
  }
}

TEST(ZooFeeding, ThrownChickensRaiseTheStarterFromLevelThreeToFiveAndAPauseStoresIt) {
  testsupport::TempFolder data;
  ZooWorld game(data.Path(), std::nullopt, 2);
  ASSERT_TRUE(game.Game().ready);
  game.WalkIntoZoo();
  ASSERT_TRUE(game.FoodShown());
  Brenvik::Animal& starter = *game.Zoo().Animals().at(0);
  ASSERT_EQ(starter.Level, 3);
  for (int level : {4, 5}) {
    SCOPED_TRACE(level);
    game.Game().App().Tap(*game.Hud().bFood);
    EXPECT_EQ(game.Hero().CurrentItem(), Brenvik::Character::ItemType::Chicken) << "in the hand first";
    for (int i = 0; i < 60 * 8 && starter.Level < level; ++i) game.Run(1);
    EXPECT_EQ(starter.Level, level) << "the dinosaur ran to the chicken and ate it";
    EXPECT_EQ(game.FreeChickens(), 0);
    game.RunSeconds(1.2f);
  }
  EXPECT_EQ(game.Chickens(), 0);
  EXPECT_FALSE(game.FoodShown()) << "the last chicken took the button with it";
  EXPECT_NEAR(starter.GetTransform().LocalScale().x, 3.0f, 1e-3f) << "grown to its full size";
  EXPECT_EQ(game.Stored(), std::nullopt) << "levels wait for the next save point";
  game.Pause();
  EXPECT_EQ(game.Stored(), std::optional<std::string>(R"({"entities":[{"id":0,"level":5}]})"));
}

TEST(ZooFeeding, LeavingTheAreaWithAChickenInHandHidesTheButtonAndEmptiesTheHand) {
  testsupport::TempFolder data;
  ZooWorld game(data.Path(), std::nullopt, 3);
  ASSERT_TRUE(game.Game().ready);
  game.WalkIntoZoo();
  // Walking out through the passage's gate, a second finger presses the food button just before the
  // edge of the area: the character leaves with the chicken still in its hand.
  game.Game().WalkTo(glm::vec3(21.0f, 0.0f, 31.0f));
  game.Game().TurnTo(-90.0f);
  ASSERT_TRUE(game.FoodShown());
  auto& input = game.Game().App().Input();
  const glm::vec2 from(270.0f, 585.0f), to(270.0f, 885.0f);
  const std::int64_t down = game.World().GetTime().FrameCount() + 1;
  input.Press(down, from);
  for (int i = 1; i <= 10; ++i) input.MoveTo(down + i, from + (to - from) * (i / 10.0f));
  engine::Transform& hero = game.Hero().GetTransform();
  for (int i = 0; i < 5 * 60 && hero.Position().x > 16.5f; ++i) game.Run(1);
  const glm::vec2 food = game.Hud().bFood->GetComponent<engine::RectTransform>()->ScreenRect().Center();
  const std::int64_t press = game.World().GetTime().FrameCount() + 1;
  input.Press(press, food, 1).Release(press + 1, food, 1);
  game.Run(2);
  ASSERT_EQ(game.Hero().CurrentItem(), Brenvik::Character::ItemType::Chicken) << "the press took";
  for (int i = 0; i < 20 && game.FoodShown(); ++i) game.Run(1);
  input.Release(game.World().GetTime().FrameCount() + 1, to);
  game.Run(2);
  EXPECT_LT(hero.Position().x, 15.7f) << "out of the zoo";
  EXPECT_FALSE(game.FoodShown());
  EXPECT_EQ(game.Hero().CurrentItem(), Brenvik::Character::ItemType::None);
  EXPECT_FALSE(game.Hero().chicken->ActiveSelf()) << "no chicken prop in the hand";
  // The chicken that left the stock at the press is thrown all the same, in view, so that its removal
  // timer runs; a hidden copy would stay for good.
  game.RunSeconds(0.6f);
  int thrown = 0;
  for (engine::GameObject* object : game.World().AllObjects(true))
    if (auto* chicken = object->GetComponent<Brenvik::Chicken>(); chicken && chicken->IsFree)
      thrown += object->ActiveInHierarchy() ? 1 : 100;
  EXPECT_EQ(thrown, 1);
}

}  // namespace

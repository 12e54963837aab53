/*
 * Drives the four game screens in a real main scene and checks that the game state alone decides
 * which one is visible. A test first calls Launch, which loads the scene and begins counting state
 * changes, then moves the game on either by SetState or by tapping a button. Frames are run in
 * between because a screen needs them to wire its buttons, and one step has to outlast an ad. The
 * results are read back through small helpers that turn visible screens, level and map into plain
 * values.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/DataManager.h"
#include "frame/Game.h"
#include "frame/Map.h"
#include "frame/MenuGame.h"
#include "frame/MenuHome.h"
#include "frame/MenuLose.h"
#include "frame/MenuWin.h"
#include "frame/ResourcesManager.h"
#include "platform/core/GameObject.h"
#include "services/ADataManager.h"
#include "services/AdsManager.h"
#include "services/HouseAdOverlay.h"
#include "tests/support/MainSceneWorld.h"

namespace {

using Brenvik::Game;
using Brenvik::QXBehaviour;
using States = Brenvik::Game::States;

// The main scene at a stored level, run through its first frame (the game is Playing).
class Menus : public ::testing::Test {
 protected:
  // The level is stored before the scene loads, so the scene comes up with it. The subscription
  // follows the load because the game object does not exist earlier, so changes counts only events
  // raised from then on.
  void Launch(int level = Brenvik::DataManager::DEFAULT_LEVEL) {
    Brenvik::Toolvane::ADataManager::SetInt("LEVEL", level);
    ASSERT_TRUE(app.LoadMainScene());
    game().onStateChange.Subscribe([this](States) { ++changes; });
    app.Run(1);
  }
  Game& game() { return *QXBehaviour::game(); }
  int Level() { return QXBehaviour::dataManager()->GetLevel(); }
  // Which of home, HUD, lose and win are visible.
  std::string Visible() {
    // Visible labels are joined with a plus sign: home and HUD together give "home+hud", and no
    // screen gives an empty string. Comparing with a single label therefore also proves that the
    // other three are hidden.
    std::string shown;
    for (const auto& [label, menu] :
         std::vector<std::pair<std::string, Brenvik::AMenu*>>{{"home", game().menuHome()},
                                                              {"hud", game().menuGame()},
                                                              {"lose", game().menuLose()},
                                                              {"win", game().menuWin()}})
      if (menu->GetGameObject().ActiveInHierarchy()) shown += shown.empty() ? label : "+" + label;
    return shown;
  }
  // Answers "none" while no map is placed, so a test can compare names without testing the pointer
  // first.
  std::string MapName() { return game().map() ? game().map()->GetGameObject().Name() : "none"; }

  frametest::MainSceneWorld app;
  int changes = 0;
};

TEST_F(Menus, EachStateShowsExactlyItsScreenAndTheSameStateTwiceChangesNothing) {
  Launch();
  ASSERT_EQ(Visible(), "hud");
  struct Case {
    States state;
    const char* shown;
  };
  // The scene starts in Playing, so each row is a real change of state. Home comes twice, entered
  // once from Playing and once from Win.
  for (const Case& c : {Case{States::Home, "home"}, Case{States::Playing, "hud"}, Case{States::Lose, "lose"},
                        Case{States::Win, "win"}, Case{States::Home, "home"}}) {
    game().SetState(c.state);
    app.Run(1);
    EXPECT_EQ(Visible(), c.shown) << int(c.state);

    // Taken after the first SetState has raised its event, so the repeated call below has to leave
    // both numbers equal.
    const int before = changes;
    const std::string map = MapName();
    game().SetState(c.state);
    EXPECT_EQ(changes, before) << "no event for the same state " << int(c.state);
    EXPECT_EQ(Visible(), c.shown);
    EXPECT_EQ(MapName(), map) << "Home twice does not place the map again";
  }
}

TEST_F(Menus, EachScreenButtonLeadsOnOnlyWhenClicked) {
  Launch();
  struct Case {
    States from;
    // A function rather than a pointer, because the table is built before the screens are entered.
    // The button is looked up only after its screen has run its frames.
    std::function<engine::Button*()> button;
    States to;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {States::Lose, [this] { return game().menuLose()->bRetry.Get(); }, States::Home, "home"},
      {States::Home, [this] { return game().menuHome()->bPlay.Get(); }, States::Playing, "hud"},
      {States::Win, [this] { return game().menuWin()->bNext.Get(); }, States::Home, "home"},
  };
  // The rows share one world and run in order. Retry ends in Home, which is where the second row
  // begins, so its SetState repeats the current state and changes nothing.
  for (const Case& c : cases) {
    game().SetState(c.from);
    app.Run(2);  // the screen's start step wires its button before its first frame
    ASSERT_EQ(game().state(), c.from) << "nothing moves on without a click";
    engine::Button* button = c.button();
    ASSERT_NE(button, nullptr);
    app.Tap(*button);
    EXPECT_EQ(game().state(), c.to) << button->GetGameObject().Name();
    EXPECT_EQ(Visible(), c.shown);
  }
  // The lost game was finished, so Home's play button started a second one with the services root.
  EXPECT_EQ(app.Store().GetInt("QX_PLAYER_GAME_COUNT1"), 2);
}

TEST_F(Menus, PlayWaitsForTheInterstitialToClose) {
  Launch();
  Brenvik::Toolvane::AdsManager* ads = app.Root()->adsManager.Get();
  ASSERT_NE(ads, nullptr);
  // The first interstitial asked for in a run never shows: the retry goes home at once.
  game().SetState(States::Lose);
  app.Run(2);
  app.Tap(*game().menuLose()->bRetry);
  ASSERT_EQ(game().state(), States::Home);
  // 100 frames of 0.25 s make 25 s of game time.
  app.World().Run(100, 0.25f);  // past the interval between interstitials, with an ad loaded
  ASSERT_TRUE(ads->IsInterstitial());

  app.Tap(*game().menuHome()->bPlay);
  EXPECT_TRUE(ads->interstitialVisible());
  EXPECT_EQ(game().state(), States::Home) << "the state changes in the ad's callback, not at the click";

  auto* overlay = app.World().FindObjectOfType<Brenvik::Toolvane::HouseAdOverlay>();
  ASSERT_NE(overlay, nullptr);
  // 40 frames of 0.25 s make 10 s, during which the ad stays up and the game waits in Home.
  app.World().Run(40, 0.25f);  // until the ad may be closed
  ASSERT_TRUE(overlay->CanClose());
  app.Tap(*overlay->CloseButton());
  EXPECT_EQ(game().state(), States::Playing);
  EXPECT_EQ(Visible(), "hud");
}

TEST_F(Menus, HomePlacesTheMapOfTheLevelAndAWinMovesToTheNextOne) {
  Launch(1);
  game().SetState(States::Home);
  EXPECT_EQ(MapName(), "Map0") << "level 1 plays the first map";
  ASSERT_NE(game().map(), nullptr);
  EXPECT_EQ(game().map()->GetTransform().Parent(), &game().GetTransform());
  // A Ref reads as false once its object is destroyed, which is how the replacement of this map is
  // noticed further down. A raw pointer could not tell.
  engine::Ref<Brenvik::Map> first = game().map();

  app.Run(2);
  app.Tap(*game().menuHome()->bPlay);
  // Winning raises the stored level at once, from 1 to 2, before the win screen has run a frame.
  // The new map appears only when Home is entered again.
  game().Win();
  EXPECT_EQ(Level(), 2);
  app.Run(2);
  app.Tap(*game().menuWin()->bNext);
  ASSERT_EQ(game().state(), States::Home);
  app.Run(1);
  EXPECT_FALSE(first) << "entering Home replaced the previous map";
  EXPECT_EQ(MapName(), "Map1");

  // Past the last map the choice is random from ignoreFirstMapRandom (1) on: with two maps, always Map1.
  EXPECT_EQ(QXBehaviour::resourcesManager()->ignoreFirstMapRandom, 1);
  for (int level : {3, 4, 9}) {
    Brenvik::Toolvane::ADataManager::SetInt("LEVEL", level);
    QXBehaviour::resourcesManager()->SetMapLast(nullptr);
    // The loop starts in Home, and setting Home again would be ignored, so a detour through
    // Playing makes each round place a map.
    game().SetState(States::Playing);
    game().SetState(States::Home);
    EXPECT_EQ(MapName(), "Map1") << "level " << level;
  }
}

}  // namespace

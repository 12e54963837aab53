/*
 * Drives the game's state machine over a start scene and checks what each change does to the
 * menus, the stored level, the map and the reporting. The tests go through a fixture that stores a
 * level, loads the scene and runs one frame. The probe menus and a state listener write into one
 * shared journal, so the order of their calls can be compared as well as the outcome. Tests that
 * look only at a later change clear the journal first.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "frame/DataManager.h"
#include "frame/Game.h"
#include "frame/Map.h"
#include "frame/ResourcesManager.h"
#include "services/ADataManager.h"
#include "services/AnalyticsEventSink.h"
#include "services/QXDataManager.h"
#include "services/QXManager.h"
#include "tests/frame/FrameTestWorld.h"

namespace {

using Brenvik::Game;
using Brenvik::QXBehaviour;
using Brenvik::Toolvane::ADataManager;
using States = Brenvik::Game::States;
using frametest::Journal;
using frametest::ProbeMenu;

// The start scene over a stored level, run up to its first frame.
class GameStates : public ::testing::Test {
 protected:
  // The level is stored before the scene loads, and the journal and listener are attached before
  // the first frame, so the entry into Playing is recorded too.
  void Launch(int level) {
    ADataManager::SetInt("LEVEL", level);
    ASSERT_TRUE(frametest::LoadScene(app.World(), "Scenes/Start"));
    for (ProbeMenu* menu : app.World().FindObjectsOfType<ProbeMenu>(true)) {
      menu->journal = &journal;
      menus[menu->label] = menu;
    }
    game()->onStateChange.Subscribe(
        [this](States state) { journal.push_back("state " + std::to_string(int(state))); });
    app.Run(1);
  }
  Game* game() { return QXBehaviour::game(); }
  Brenvik::ResourcesManager* maps() { return QXBehaviour::resourcesManager(); }
  int Level() { return QXBehaviour::dataManager()->GetLevel(); }
  // The label must be one that Launch collected; for another, the map would add a null entry and
  // the call would go through it.
  bool Visible(const std::string& label) { return menus[label]->GetGameObject().ActiveSelf(); }
  std::int64_t AnalyticsEvents() { return app.Root()->analyticsSdk->EventCount(); }

  servicestest::ServicesTestWorld app{frametest::Setup()};
  Journal journal;
  std::map<std::string, ProbeMenu*> menus;
};

TEST_F(GameStates, StartEntersPlayingWithOnlyTheHudShown) {
  Launch(4);
  EXPECT_EQ(game()->state(), States::Playing);
  // State 2 is Playing. The listener's entry comes first, then all four menus are hidden, the hud
  // included, before the hud is shown.
  EXPECT_EQ(journal, (Journal{"state 2", "home.Hide", "hud.Hide", "lose.Hide", "win.Hide", "hud.Display"}));
  EXPECT_TRUE(Visible("hud"));
  EXPECT_FALSE(Visible("home") || Visible("lose") || Visible("win"));
  EXPECT_TRUE(app.Root()->HasGameStarted());
  EXPECT_EQ(app.Root()->currentLevel(), 4);
  EXPECT_EQ(app.Root()->dataManager->GetPlayerGameCount(), 1);
}

TEST_F(GameStates, SettingTheCurrentStateAgainDoesNothing) {
  Launch(1);
  journal.clear();
  game()->SetState(States::Playing);
  EXPECT_TRUE(journal.empty());
  // Still the one game counted at launch; entering Playing a second time would have counted
  // another.
  EXPECT_EQ(app.Root()->dataManager->GetPlayerGameCount(), 1);
}

TEST_F(GameStates, WinAndLoseOnlyActWhilePlaying) {
  Launch(1);
  game()->SetState(States::Home);
  // The change to Home wrote entries of its own, which would hide whether Win and Lose added any.
  journal.clear();
  game()->Win();
  game()->Lose();
  EXPECT_EQ(game()->state(), States::Home);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(Level(), 1);
}

TEST_F(GameStates, WinClearsTheMapChoiceReportsAndAdvancesBeforeTheWinMenuShows) {
  Launch(2);
  // Makes a map choice first, so that the win has something to clear.
  ASSERT_TRUE(maps()->GetMap());
  const auto before = AnalyticsEvents();
  // The checks run inside the win menu's Display, while Win() is still under way, so they prove
  // the order and not just the end result. The flag shows that the callback ran at all.
  bool seen = false;
  menus["win"]->onDisplay = [&] {
    seen = true;
    EXPECT_EQ(maps()->mapLast(), nullptr);
    EXPECT_EQ(Level(), 3);
    EXPECT_FALSE(app.Root()->HasGameStarted());
    EXPECT_EQ(AnalyticsEvents(), before + 1) << "qx_level_finished was logged";
  };
  journal.clear();
  game()->Win();
  EXPECT_TRUE(seen);
  EXPECT_EQ(game()->state(), States::Win);
  EXPECT_EQ(journal.front(), "state 4") << "listeners run before the menus change";
  EXPECT_EQ(journal.back(), "win.Display");
  EXPECT_EQ(Level(), 3) << "exactly one level";
}

TEST_F(GameStates, LoseReportsALostLevelAndKeepsTheCounter) {
  Launch(3);
  game()->Lose();
  EXPECT_EQ(game()->state(), States::Lose);
  EXPECT_TRUE(Visible("lose"));
  EXPECT_FALSE(app.Root()->HasGameStarted());
  EXPECT_EQ(Level(), 3);
  EXPECT_FALSE(app.Root()->dataManager->IsMmpEventSent("3_level_reached"));
}

TEST_F(GameStates, HomeReplacesTheMapInstance) {
  Launch(1);
  game()->SetState(States::Home);
  ASSERT_NE(game()->map(), nullptr);
  EXPECT_EQ(game()->map()->GetGameObject().Name(), "Map0");
  EXPECT_EQ(game()->map()->GetTransform().Parent(), &game()->GetTransform());
  engine::Ref<Brenvik::Map> first = game()->map();
  game()->SetState(States::Playing);
  game()->SetState(States::Home);
  // Destruction is deferred, so the old map's reference turns empty only after this flush.
  app.World().FlushDestroyed();
  EXPECT_FALSE(first) << "the previous map was destroyed";
  EXPECT_EQ(game()->map()->GetGameObject().Name(), "Map0") << "the choice is kept until a win";
}

TEST_F(GameStates, MapChoiceFollowsTheLevelThenPicksAtRandomPastTheLastMap) {
  Launch(7);  // three maps: level 7 is past the last one
  std::set<std::string> picked;
  for (int run = 0; run < 40; ++run) {
    const auto map = maps()->GetMap();
    ASSERT_TRUE(map);
    EXPECT_EQ(maps()->GetMap(), map) << "kept until a win clears it";
    picked.insert(map->path);
    // Without this the kept choice would come back in all 40 rounds and the set would hold a
    // single map.
    maps()->SetMapLast(nullptr);
  }
  EXPECT_EQ(picked, (std::set<std::string>{"Maps/Map1", "Maps/Map2"})) << "never below ignoreFirstMapRandom";

  // The loop's last round left no choice, so the level decides again: level 2 gives Map1, as level
  // 1 gives Map0.
  ADataManager::SetInt("LEVEL", 2);
  EXPECT_EQ(maps()->GetMap()->path, "Maps/Map1");
}

// Loads the scene without Launch, so no level is stored and the default of 1 applies.
TEST_F(GameStates, FreshInstallPlaysMapZero) {
  ASSERT_TRUE(frametest::LoadScene(app.World(), "Scenes/Start"));
  EXPECT_EQ(QXBehaviour::dataManager()->GetLevel(), 1);
  EXPECT_EQ(maps()->GetMap()->path, "Maps/Map0");
}

}  // namespace

// The main scene played through a finger, as a person plays it: a drag up the screen walks the character
// down the corridor and the camera comes along.

#include <gtest/gtest.h>

#include "frame/Game.h"
#include "frame/MenuGame.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/WaypointIndicator.h"
#include "player/Character.h"
#include "player/Player.h"
#include "player/WaypointController.h"
#include "services/AdsManager.h"
#include "tests/support/MainSceneWorld.h"

TEST(MainScenePlay, DraggingUpWalksTheCharacterAndTheCameraFollows) {
  frametest::MainSceneWorld app;
  app.Store().SetInt("LEVEL1", 2);  // past the first game, whose guided walk holds the controls
  ASSERT_TRUE(app.LoadMainScene());
  app.Run(12);  // past the indicators' reveal by level
  Brenvik::Player* player = Brenvik::QXBehaviour::player();
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(player->character);
  engine::Transform& hero = player->character->GetTransform();
  const engine::Camera* camera = engine::Camera::Main(app.World());
  ASSERT_NE(camera, nullptr);
  const glm::vec3 heroStart = hero.Position();
  const glm::vec3 cameraStart = camera->GetTransform().Position();

  // A quarter of the screen up from the lower middle over ten frames: full speed forwards.
  const std::int64_t down = app.World().GetTime().FrameCount() + 1;
  app.Input().Drag(down, {270, 300}, {270, 600}, 10);
  app.Run(10);
  const glm::vec3 midway = hero.Position();
  EXPECT_GT(midway.z, heroStart.z + 0.3f) << "walking down the corridor (+Z)";
  const glm::vec3 cameraMoved = camera->GetTransform().Position() - cameraStart;
  EXPECT_NEAR(cameraMoved.z, midway.z - heroStart.z, 0.05f) << "the camera rides on the character";
}

// The road of one dinosaur, step 1, as a person plays it: walk down the corridor, through the door, up
// the ramp into the sniper post's volume; the action button shows the gun; the second press of it
// brings a full-screen ad that freezes the game. (In the first level the post's door stays shut until
// the first dinosaur exists, so this is a later game.)
TEST(MainScenePlay, WalkingToTheSniperPostShowsTheActionAndItsSecondPressShowsAnAd) {
  frametest::MainSceneWorld app;
  app.Store().SetInt("LEVEL1", 2);
  ASSERT_TRUE(app.LoadMainScene());
  app.Run(12);  // past the indicators' reveal by level (at level 1 they go away after 0.1 s)
  Brenvik::Game* game = Brenvik::QXBehaviour::game();
  ASSERT_NE(game, nullptr);
  Brenvik::MenuGame* hud = game->menuGame();
  ASSERT_NE(hud, nullptr);

  const std::int64_t down = app.World().GetTime().FrameCount() + 1;
  app.Input().Press(down, {270, 300});
  for (int i = 1; i <= 10; ++i) app.Input().MoveTo(down + i, {270, 300 + 30.0f * i});
  app.Input().Release(down + 635, {270, 600});
  app.Run(640);
  const glm::vec3 hero = Brenvik::QXBehaviour::player()->character->GetTransform().Position();
  EXPECT_GT(hero.z, 39.0f) << "on the sniper post's deck";
  EXPECT_GT(hero.y, 1.5f);
  ASSERT_TRUE(hud->bAction->GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(hud->iAction->sprite.path, hud->gunIcon.path);

  // Past the ads' 20 s interval: the first press only opens the gate, and the scope opens at once.
  app.Run(700);
  app.Tap(*hud->bAction);
  app.Run(30);
  auto* ads = app.Root()->adsManager.Get();
  ASSERT_NE(ads, nullptr);
  EXPECT_FALSE(ads->IsInterstitialOrRewardedVisible());
  EXPECT_TRUE(hud->scopePanel->ActiveSelf());
  // Out of the scope, a step back out of the volume and in again: the next press shows an ad first.
  app.Tap(*hud->bCancel);
  for (const float direction : {-1.0f, 1.0f}) {
    const std::int64_t step = app.World().GetTime().FrameCount() + 1;
    app.Input().Press(step, {270, 585});
    app.Input().MoveTo(step + 5, {270, 585 + 300 * direction});
    app.Input().Release(step + 70, {270, 585 + 300 * direction});
    app.Run(80);
  }
  ASSERT_TRUE(hud->bAction->GetGameObject().ActiveInHierarchy());
  app.Tap(*hud->bAction);
  app.Run(30);
  EXPECT_TRUE(ads->IsInterstitialOrRewardedVisible());
  EXPECT_EQ(app.World().GetTime().TimeScale(), 0.0f) << "the game is frozen behind the ad";
  EXPECT_FALSE(hud->scopePanel->ActiveSelf()) << "the scope opens once the ad is closed";
}

// From level 3 on every station indicator shows; tapping the zoo's walks the character along the
// corridor's path points to the zoo passage's door, where it ends facing down the passage.
TEST(MainScenePlay, TappingTheZooIndicatorWalksTheCharacterThereAlongTheCorridor) {
  frametest::MainSceneWorld app;
  app.Store().SetInt("LEVEL1", 3);
  ASSERT_TRUE(app.LoadMainScene());
  app.Run(12);
  auto* waypoints = Brenvik::WaypointController::Instance();
  ASSERT_NE(waypoints, nullptr);
  ASSERT_TRUE(waypoints->zooWaypoint);
  engine::GameObject* icon = waypoints->zooWaypoint->OnScreenIcon();
  ASSERT_NE(icon, nullptr);
  ASSERT_TRUE(icon->ActiveInHierarchy()) << "the zoo's door is in view from the entrance";
  auto* button = icon->GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr);
  app.Tap(*button);
  EXPECT_TRUE(waypoints->IsMoving);
  app.Run(60 * 12);
  EXPECT_FALSE(waypoints->IsMoving);
  engine::Transform& hero = Brenvik::QXBehaviour::player()->character->GetTransform();
  const glm::vec3 target = waypoints->zooWaypoint->GetTransform().Position();
  EXPECT_LT(glm::distance(glm::vec2(hero.Position().x, hero.Position().z), glm::vec2(target.x, target.z)),
            0.3f);
  EXPECT_GT(glm::dot(hero.Forward(), glm::vec3(1, 0, 0)), 0.95f) << "facing down the passage";
}

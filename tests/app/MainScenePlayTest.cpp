// The main scene played through a finger, as a person plays it: a drag up the screen walks the character
// down the corridor and the camera comes along.

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "player/Character.h"
#include "player/Player.h"
#include "tests/app/MainSceneWorld.h"

TEST(MainScenePlay, DraggingUpWalksTheCharacterAndTheCameraFollows) {
  frametest::MainSceneWorld app;
  ASSERT_TRUE(app.LoadMainScene());
  app.Run(3);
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

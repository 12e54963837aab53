/*
 * Loads the demo scene from the test data folder and checks it in two ways. The headless test
 * needs no GL: it looks at the log, the expected objects and their places in the camera's view.
 * The drawing test adds a render system, saves a screenshot and samples the pixels where the
 * objects project.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "tests/render/SceneTestSupport.h"

namespace engine::test {
namespace {

std::unique_ptr<World> DemoWorld() {
  // The asset loaders are registered before the world receives the resources, so they are in place
  // when the scene is loaded.
  auto resources = std::make_shared<Resources>(CLADEWORKS_TEST_DATA_DIR "/render");
  RegisterRenderAssets(*resources);
  auto world = std::make_unique<World>(WorldOptions{.types = RenderTypes(), .resources = resources});
  return world;
}

// Gives false both when the scene asset is not found and when the world fails to load it.
bool LoadDemo(World& world) {
  const auto scene = world.GetResources()->Load<SceneAsset>("Scenes/Primitives");
  return scene && world.LoadScene(*scene);
}

TEST(DemoSceneHeadlessTest, LoadsCleanlyFromTheRenderComponentsAlone) {
  auto world = DemoWorld();
  // Starts capturing before the load, so that a warning logged while loading fails the test.
  LogCapture capture;
  ASSERT_TRUE(LoadDemo(*world));
  for (const LogLine& line : capture.Lines()) EXPECT_LT(line.level, LogLevel::Warning) << line.message;
  Camera* camera = Camera::Main(*world);
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->GetGameObject().Name(), "Main Camera");
  EXPECT_NE(Light::Main(*world), nullptr);
  for (const char* name :
       {"Ground", "RedCube", "GreenSphere", "BlueCapsule", "YellowCylinder", "OrangeCone"}) {
    SCOPED_TRACE(name);
    GameObject* object = world->Find(name);
    ASSERT_NE(object, nullptr);
    ASSERT_NE(object->GetComponent<MeshRenderer>(), nullptr);
    // Every primitive stands in the camera's view.
    const glm::vec3 viewport = camera->WorldToViewportPoint(object->GetTransform().Position());
    EXPECT_GT(viewport.z, 0.0f);
    EXPECT_GT(viewport.x, 0.05f);
    EXPECT_LT(viewport.x, 0.95f);
    EXPECT_GT(viewport.y, 0.05f);
    EXPECT_LT(viewport.y, 0.95f);
  }
  world->Run(3, 1.0f / 60.0f);
}

class DemoSceneTest : public SceneRenderSuite {};

TEST_F(DemoSceneTest, ScreenshotShowsThePrimitivesInTheirColours) {
  world = DemoWorld();
  auto& demoSystem = world->AddSystem(std::make_unique<RenderSystem>(renderer().get()));
  ASSERT_TRUE(LoadDemo(*world));
  const std::string path = (std::filesystem::temp_directory_path() / "cladeworks_demo.png").string();
  // Removes a picture left by an earlier run, which could otherwise pass for this run's
  // screenshot.
  std::filesystem::remove(path);
  demoSystem.RequestScreenshot(2, path);
  world->Run(2, 1.0f / 60.0f);
  const auto shot = Image::Load(path);
  ASSERT_TRUE(shot.has_value());

  const Camera& camera = *Camera::Main(*world);
  const auto pixelOf = [&](const char* name) {
    const glm::vec3 screen = camera.WorldToScreenPoint(world->Find(name)->GetTransform().Position());
    // Screen y counts up from the bottom while image rows count down from the top. In a frame 390
    // high, y = 100 is row 289.
    return shot->At(static_cast<int>(screen.x), kSceneHeight - 1 - static_cast<int>(screen.y));
  };
  const glm::u8vec4 red = pixelOf("RedCube");
  EXPECT_GT(red.r, 120);
  // Compares channels with each other because lighting changes the brightness: a red of 150 allows
  // green and blue up to 49.
  EXPECT_LT(red.g, red.r / 3);
  EXPECT_LT(red.b, red.r / 3);
  const glm::u8vec4 green = pixelOf("GreenSphere");
  EXPECT_GT(green.g, 100);
  EXPECT_LT(green.r, green.g / 2);
  // Row 2 is close to the top edge, where the sky shows.
  const glm::u8vec4 sky = shot->At(kSceneWidth / 2, 2);
  EXPECT_TRUE(ColourNear(sky, {0x8C, 0xC4, 0xEB, 255})) << "the camera's clear colour above the horizon";
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine::test

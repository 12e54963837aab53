/*
 * Runs whole worlds through a RenderSystem and judges them by pixels, log lines and screen size.
 * The headless test gives the system no renderer. The fixture tests take a world, a renderer and a
 * RenderSystem from SceneRenderSuite, build scenes from inline JSON, step the world and read the
 * picture back. The last test makes its own window, renderer and world, because it changes the
 * window's size.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "tests/render/SceneTestSupport.h"

namespace engine::test {
namespace {

// Unlit, so its pixels are the plain material colour with no light in the scene. At 5 units along
// +Z it sits in the centre of kBlackCamera's view.
constexpr std::string_view kGreenCube = R"({"name": "Green", "position": [0, 0, 5],
  "components": [{"type": "MeshRenderer", "fields": {"materials": [{"color": "#00FF00", "shading": "Unlit"}]}}]})";

// Removes a leftover of the same name, so a later check for the file can only see what this run
// wrote.
std::string TempPng(const std::string& name) {
  const auto path = (std::filesystem::temp_directory_path() / name).string();
  std::filesystem::remove(path);
  return path;
}

TEST(RenderSystemHeadlessTest, WithoutARendererFramesRunAndScreenshotsAreDroppedWithAWarning) {
  World world({.types = RenderTypes()});
  world.SetScreenSize({300, 600});
  auto& system = world.AddSystem(std::make_unique<RenderSystem>());
  ASSERT_NE(world.Instantiate(PrefabFromText(kBlackCamera)), nullptr);
  ASSERT_NE(world.Instantiate(PrefabFromText(kGreenCube)), nullptr);
  bool drawerRan = false;
  system.AddDrawer([&](Renderer&, const CameraView&) { drawerRan = true; });
  const std::string path = TempPng("cladeworks_headless_shot.png");
  // Frame 3 falls within the 10 frames run below, so the request comes due. A warning count of
  // exactly 1 shows it is dropped then and not tried again on later frames.
  system.RequestScreenshot(3, path);

  LogCapture capture;
  world.Run(10, 1.0f / 60.0f);
  EXPECT_FALSE(drawerRan);
  EXPECT_EQ(capture.Count("screenshot: no renderer, " + path + " not written"), 1);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(world.ScreenSize(), glm::ivec2(300, 600)) << "no window: the configured size stays";
}

class RenderSystemTest : public SceneRenderSuite {};

TEST_F(RenderSystemTest, ScreenshotIsWrittenAfterDrawingTheRequestedFrame) {
  GameObject& camera = Build(kBlackCamera);
  // The tint gives frame 3 a red of 30, frames 2 and 4 a red of 20 and 40. With a tolerance of 1
  // the picture can only be frame 3, taken after that frame's drawing.
  camera.AddComponent<FrameTint>();
  const std::string path = TempPng("cladeworks_frame_shot.png");
  system->RequestScreenshot(3, path);

  LogCapture capture;
  world->Run(5, 1.0f / 60.0f);
  EXPECT_EQ(capture.Count("screenshot: " + path), 1);
  const auto shot = Image::Load(path);
  ASSERT_TRUE(shot.has_value());
  EXPECT_EQ(shot->Width(), kSceneWidth);
  EXPECT_EQ(shot->Height(), kSceneHeight);
  EXPECT_TRUE(ColourNear(shot->At(10, 10), {30, 0, 0, 255}, 1)) << "frame 3 paints red 30";
  std::filesystem::remove(path);
}

TEST_F(RenderSystemTest, DrawersRunInOrderWithTheMainCameraAndCanBeRemoved) {
  Camera& main = *Build(kBlackCamera).GetComponent<Camera>();
  // An unusual angle, so the view handed to the drawers can be recognised as this camera's.
  main.fieldOfView = 50.0f;
  std::vector<float> seenFov;
  system->AddDrawer([&](Renderer& r, const CameraView& view) {
    seenFov.push_back(view.VerticalFov());
    r.DrawQuad(
        {.position = {0, 0}, .size = {kSceneWidth, kSceneHeight}, .pivot = {0, 0}, .colour = {1, 0, 0, 1}});
  });
  const auto second = system->AddDrawer([](Renderer& r, const CameraView&) {
    r.DrawQuad({.position = {0, 0},
                .size = {kSceneWidth / 2, kSceneHeight},
                .pivot = {0, 0},
                .colour = {0, 0, 1, 1}});
  });
  // A billboard through a drawer lands in the scene, seen by the main camera.
  const std::vector<Billboard> spark = {{.position = {0, 0, 5}, .size = 0.5f, .colour = {0, 1, 0, 1}}};
  system->AddDrawer([&](Renderer& r, const CameraView&) { r.DrawBillboards(spark); });

  const Image both = Frame();
  // One entry for one frame: the drawer ran once, with the main camera's 50 degrees.
  EXPECT_EQ(seenFov, std::vector<float>{50.0f});
  EXPECT_TRUE(ColourNear(both.At(20, 195), {0, 0, 255, 255})) << "the later drawer draws over";
  EXPECT_TRUE(ColourNear(both.At(160, 195), {255, 0, 0, 255}));

  // Removal goes by the handle AddDrawer returned. The first drawer's handle was not kept, so its
  // removal further down depends on the first handle being 1.
  system->RemoveDrawer(second);
  EXPECT_TRUE(ColourNear(Frame().At(20, 195), {255, 0, 0, 255}));

  // Without the screen quads, the billboard shows at the centre.
  system->RemoveDrawer(1);
  EXPECT_TRUE(ColourNear(Frame().At(kSceneWidth / 2, kSceneHeight / 2), {0, 255, 0, 255}));
}

TEST_F(RenderSystemTest, CamerasDrawInDepthOrderEachOverTheLast) {
  // Depth 1, 3 units to the right, facing the red cube; the green cube is out of its view. Made first,
  // it still draws last.
  Build(R"({"name": "Overlay", "position": [3, 0, 0],
    "components": [{"type": "Camera", "fields": {"depth": 1, "farClip": 100}}]})");
  Build(kBlackCamera);  // depth 0, looks at the green cube
  Build(kGreenCube);
  Build(R"({"name": "Red", "position": [3, 0, 5],
    "components": [{"type": "MeshRenderer", "fields": {"materials": [{"color": "#FF0000", "shading": "Unlit"}]}}]})");
  const Image frame = Frame();
  // The overlay camera and the red cube share x = 3, so the cube is in the middle of that view.
  // Were the cameras drawn in creation order, the main camera would come last, with its green cube
  // there.
  EXPECT_TRUE(ColourNear(frame.At(kSceneWidth / 2, kSceneHeight / 2), {255, 0, 0, 255}))
      << "the later camera's view of the red cube covers the centre";
  EXPECT_TRUE(ColourNear(frame.At(kSceneWidth / 2, 20), {0, 0, 0, 255})) << "the main camera's clear colour";
}

TEST_F(RenderSystemTest, ScreenSizeFollowsTheWindowsDrawableSize) {
  auto hidden = Window::Create({.size = {64, 48}, .visible = false, .vsync = false});
  ASSERT_NE(hidden, nullptr);
  {
    // The inner scope sets the order of destruction: first the world, whose system holds plain
    // pointers, then the renderer, and the window last through reset().
    auto ownRenderer = Renderer::Create(*hidden);
    ASSERT_NE(ownRenderer, nullptr);
    World own({.types = RenderTypes()});
    own.AddSystem(std::make_unique<RenderSystem>(ownRenderer.get(), hidden.get()));
    ASSERT_NE(own.Instantiate(PrefabFromText(kGreenCube)), nullptr);
    Camera& camera = *own.Instantiate(PrefabFromText(kBlackCamera))->GetComponent<Camera>();
    own.Step(1.0f / 60.0f);
    EXPECT_EQ(own.ScreenSize(), glm::ivec2(64, 48));

    // The new size also changes the aspect ratio. The world and the camera pick it up during the
    // next Step.
    hidden->SetOffscreenSize({40, 80});
    own.Step(1.0f / 60.0f);
    EXPECT_EQ(own.ScreenSize(), glm::ivec2(40, 80));
    EXPECT_EQ(camera.PixelHeight(), 80);
    // A point straight ahead lands at half the size whatever the field of view: 40 / 2 = 20 and 80
    // / 2 = 40.
    const glm::vec3 centre = camera.WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(centre.x, 20.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 40.0f, 1e-3f);
    const Image frame = ownRenderer->ReadPixels();
    EXPECT_EQ(frame.Width(), 40);
    EXPECT_TRUE(ColourNear(frame.At(20, 40), {0, 255, 0, 255}));
  }
  hidden.reset();
}

}  // namespace
}  // namespace engine::test

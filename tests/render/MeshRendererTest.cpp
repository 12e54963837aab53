/*
 * Checks mesh renderers from content text to drawn pixels. The first tests need no GL and cover
 * how materials are copied, how bad values are reported and which assets load without a context.
 * The drawing tests share a window and renderer through their suite; they build objects from JSON
 * in a world with a black camera, draw a frame and compare single pixels or whole frames. Changes
 * to a renderer between frames must show in the next frame.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Font.h"
#include "platform/render/GlHandle.h"
#include "platform/render/MeshRenderer.h"
#include "tests/render/SceneTestSupport.h"

namespace engine::test {
namespace {

constexpr std::string_view kRedCube = R"({"name": "Red", "position": [0, 0, 5],
  "components": [{"type": "MeshRenderer", "fields": {"shape": "Cube",
    "materials": [{"color": "#FF0000", "shading": "Unlit", "texture": "Pics/Checker"}]}}]})";

TEST(MeshRendererCopyTest, MaterialsAreEachRenderersOwnCopies) {
  // This world is given no resources, so the texture is checked only as a name kept in the
  // material.
  World world({.types = RenderTypes()});
  const Prefab prefab = PrefabFromText(kRedCube);
  GameObject* original = world.Instantiate(prefab);
  ASSERT_NE(original, nullptr);
  auto& originalRenderer = *original->GetComponent<MeshRenderer>();
  ASSERT_EQ(originalRenderer.Materials().size(), 1u);
  EXPECT_EQ(originalRenderer.Shape(), PrimitiveShape::Cube);
  // A colour written with six digits gets full alpha.
  EXPECT_EQ(originalRenderer.MaterialColor(), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(originalRenderer.Materials()[0].shading, Shading::Unlit);

  // Sets the colour and also switches the blend mode to Fade. The copy made next must therefore
  // differ from the prefab in both.
  originalRenderer.SetFadeColor({1, 0, 0, 0.5f});
  GameObject* copy = world.Instantiate(*original);
  ASSERT_NE(copy, nullptr);
  auto& copyRenderer = *copy->GetComponent<MeshRenderer>();
  const RenderMaterial& copied = copyRenderer.Materials()[0];
  EXPECT_EQ(copied.blend, BlendMode::Fade) << "the copy starts from the original's current values";
  EXPECT_EQ(copied.color, glm::vec4(1, 0, 0, 0.5f));
  EXPECT_EQ(copied.texture, "Pics/Checker");
  EXPECT_EQ(copied.shading, Shading::Unlit);

  // Changes the copy's colour and blend mode, then checks that the original still has its own.
  // Shared materials would show the change in both.
  copyRenderer.SetMaterialColor({0, 0, 1, 1});
  copyRenderer.Materials()[0].blend = BlendMode::Opaque;
  EXPECT_EQ(originalRenderer.MaterialColor(), glm::vec4(1, 0, 0, 0.5f));
  EXPECT_EQ(originalRenderer.Materials()[0].blend, BlendMode::Fade);

  // By now the first instance has been faded, so a red second instance shows that the prefab kept
  // its own values.
  GameObject* second = world.Instantiate(prefab);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetComponent<MeshRenderer>()->MaterialColor(), glm::vec4(1, 0, 0, 1))
      << "changing an instance leaves the template alone";

  RenderMaterial green;
  green.color = {0, 1, 0, 1};
  // Index 2 lies beyond the single material there is, so the list grows to three: the old one, a
  // default white one at index 1, and green.
  copyRenderer.SetMaterial(2, green);
  ASSERT_EQ(copyRenderer.Materials().size(), 3u);
  EXPECT_EQ(copyRenderer.MaterialColor(1), glm::vec4(1.0f)) << "the gap is filled with white";
  EXPECT_EQ(copyRenderer.MaterialColor(2), glm::vec4(0, 1, 0, 1));
  copyRenderer.SetMaterialColor({0, 0, 0, 1}, 7);  // no such material: ignored
  // Reading an index that does not exist gives white, and the ignored write has not made the list
  // longer.
  EXPECT_EQ(copyRenderer.MaterialColor(7), glm::vec4(1.0f));
}

TEST(MeshRendererCopyTest, BadContentValuesAreReportedAndKeepTheDefaults) {
  World world({.types = RenderTypes()});
  LogCapture capture;
  GameObject* object = world.Instantiate(PrefabFromText(R"({"name": "Odd",
    "components": [{"type": "MeshRenderer", "fields": {"shape": "Teapot", "materials": "red"}}]})"));
  // Bad field values do not stop the object from being created; they are logged and the fields
  // keep their defaults.
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(capture.Contains("field 'shape': unknown name 'Teapot'"));
  EXPECT_TRUE(capture.Contains("field 'materials': expected an array"));
  const auto& renderer = *object->GetComponent<MeshRenderer>();
  EXPECT_EQ(renderer.Shape(), PrimitiveShape::Cube);
  // The default is one white material, not an empty list.
  ASSERT_EQ(renderer.Materials().size(), 1u);
  EXPECT_EQ(renderer.MaterialColor(), glm::vec4(1.0f));
}

// A content folder made on the fly: a 2 × 2 picture (red, green / blue, white) and a copy of the font.
std::shared_ptr<Resources> AssetContent() {
  // The folder has a fixed name and is not removed, so it may already exist. Creating the
  // directories again does no harm, and the font copy has to allow overwriting.
  const auto root = std::filesystem::temp_directory_path() / "cladeworks_render_assets";
  std::filesystem::create_directories(root / "Pics");
  std::filesystem::create_directories(root / "Fonts");
  Image checker(2, 2);
  checker.Set(0, 0, {255, 0, 0, 255});
  checker.Set(1, 0, {0, 255, 0, 255});
  checker.Set(0, 1, {0, 0, 255, 255});
  checker.Set(1, 1, {255, 255, 255, 255});
  // An ASSERT macro returns without a value and would not compile in a function that returns one.
  EXPECT_TRUE(checker.SavePng((root / "Pics/Checker.png").string()));
  std::filesystem::copy_file(Font::DefaultPath(), root / "Fonts/Sans.ttf",
                             std::filesystem::copy_options::overwrite_existing);
  auto resources = std::make_shared<Resources>(root);
  // Registers the picture, font and texture types that the tests load from this folder.
  RegisterRenderAssets(*resources);
  return resources;
}

TEST(RenderAssetsTest, PicturesAndFontsLoadWithoutGlAndTexturesRefuseWithALogLine) {
  // With a current context the texture load below would have no reason to refuse.
  ASSERT_FALSE(GlHandle::HasCurrentContext());
  auto resources = AssetContent();
  const auto image = resources->Load<Image>("Pics/Checker");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->At(1, 0), glm::u8vec4(0, 255, 0, 255));
  EXPECT_NE(resources->Load<Font>("Fonts/Sans"), nullptr);

  LogCapture capture;
  EXPECT_EQ(resources->Load<Texture>("Pics/Checker"), nullptr);
  EXPECT_TRUE(capture.Contains("Texture: cannot load 'Pics/Checker' without a GL context"));
}

class MeshRendererDrawTest : public SceneRenderSuite {
 protected:
  void SetUp() override {
    SceneRenderSuite::SetUp();
    // A skip or fatal failure in the base SetUp only returns to this point, so it has to be
    // checked before anything is built.
    if (IsSkipped() || HasFatalFailure()) return;
    Build(kBlackCamera);
  }
  glm::u8vec4 Centre(const Image& frame) { return frame.At(kSceneWidth / 2, kSceneHeight / 2); }
};

TEST_F(MeshRendererDrawTest, ContentTemplateDrawsItsColourWhileEnabledAndActive) {
  GameObject& cube = Build(R"({"name": "Cube", "position": [0, 0, 5],
    "components": [{"type": "MeshRenderer", "fields": {"shape": "Cube",
      "materials": [{"color": "#FF8000", "shading": "Unlit"}]}}]})");
  EXPECT_TRUE(ColourNear(Centre(Frame()), {255, 128, 0, 255}));
  EXPECT_TRUE(ColourNear(Frame().At(3, 3), {0, 0, 0, 255})) << "the camera's clear colour around it";

  auto& renderer = *cube.GetComponent<MeshRenderer>();
  // The renderer and its object are switched off one at a time, with the other on, so each check
  // shows one switch alone.
  renderer.SetEnabled(false);
  EXPECT_TRUE(ColourNear(Centre(Frame()), {0, 0, 0, 255})) << "disabled renderer";
  renderer.SetEnabled(true);
  cube.SetActive(false);
  EXPECT_TRUE(ColourNear(Centre(Frame()), {0, 0, 0, 255})) << "inactive object";
  cube.SetActive(true);

  // Lit by a light shining along the camera's view, the face towards the camera gets full light.
  renderer.Materials()[0].shading = Shading::Lit;
  // Specular light would add to the ambient and diffuse sum worked out below.
  renderer.Materials()[0].specular = 0.0f;
  // #333333 is 51 of 255, or 0.2. With the diffuse 0.5 the factor is 0.7, which takes 255 to 179
  // and 128 to 90.
  Build(R"({"name": "Sun", "components": [{"type": "Light",
    "fields": {"color": "#FFFFFF", "intensity": 0.5, "ambientColor": "#333333"}}]})");
  // 0.2 ambient + 0.5 diffuse of (255, 128, 0).
  EXPECT_TRUE(ColourNear(Centre(Frame()), {179, 90, 0, 255}, 8));
}

TEST_F(MeshRendererDrawTest, FadeMaterialsDrawHalfTransparent) {
  // The alpha of 80 in hexadecimal is 128 of 255, about a half. It has no effect until the blend
  // mode becomes Fade; then white over the black background gives 128.
  GameObject& quad = Build(R"({"name": "Quad", "position": [0, 0, 5], "scale": [20, 20, 1],
    "components": [{"type": "MeshRenderer", "fields": {"shape": "Quad",
      "materials": [{"color": "#FFFFFF80", "shading": "Unlit"}]}}]})");
  auto& renderer = *quad.GetComponent<MeshRenderer>();
  EXPECT_TRUE(ColourNear(Centre(Frame()), {255, 255, 255, 255})) << "opaque ignores alpha";
  renderer.Materials()[0].blend = BlendMode::Fade;
  EXPECT_TRUE(ColourNear(Centre(Frame()), {128, 128, 128, 255}, 2));
  // Replaces the colour as a whole: green at a quarter over black is 255 × 0.25, about 64.
  renderer.SetFadeColor({0, 1, 0, 0.25f});
  EXPECT_TRUE(ColourNear(Centre(Frame()), {0, 64, 0, 255}, 2));
}

TEST_F(MeshRendererDrawTest, TexturesNamedInContentLoadOnFirstDraw) {
  // Replaces the world made by the fixture with one that has resources. The new world starts
  // empty, so the render system and the camera have to be added again.
  world = std::make_unique<World>(WorldOptions{.types = RenderTypes(), .resources = AssetContent()});
  world->AddSystem(std::make_unique<RenderSystem>(renderer().get()));
  Build(kBlackCamera);
  // At distance 1 the 60-degree view of a 180 × 390 frame is 1.155 high and 0.533 wide.
  Build(R"({"name": "Picture", "position": [0, 0, 1], "scale": [0.533, 1.155, 1],
    "components": [{"type": "MeshRenderer", "fields": {"shape": "Quad",
      "materials": [{"shading": "Unlit", "texture": "Pics/Checker"}]}}]})");
  // The quad fills the frame, so each texel covers a quarter of it. The sampled points are the
  // middles of three quarters, away from the borders between colours: column 45 of 180 and row 97
  // of 390 are in the top left one.
  const Image frame = Frame();
  EXPECT_TRUE(ColourNear(frame.At(45, 97), {255, 0, 0, 255}));
  EXPECT_TRUE(ColourNear(frame.At(135, 97), {0, 255, 0, 255}));
  EXPECT_TRUE(ColourNear(frame.At(45, 292), {0, 0, 255, 255}));
}

TEST_F(MeshRendererDrawTest, StaticRenderersDrawMergedAsTheyWouldAloneAndFollowShowAndHide) {
  Build(R"({"name": "Sun", "components": [{"type": "Light", "fields": {"ambientColor": "#404040"}}]})");
  std::vector<MeshRenderer*> parts;
  // A row of lit boxes and posts in two colours, one with a surface pattern, and one that is not static;
  // near enough that every post is drawn at full detail.
  for (int i = 0; i < 6; ++i) {
    // Shapes alternate while the colour changes with every third part, so orange falls on part 0,
    // a cube, and part 3, a cylinder. Both colours thus appear on both shapes.
    const std::string shape = i % 2 ? "Cylinder" : "Cube";
    const std::string colour = i % 3 ? "#2E7D32" : "#FF8000";
    GameObject& part = Build(R"({"name": "Part", "position": [)" + std::to_string(-0.75 + 0.3 * i) +
                             R"(, 0, 4], "rotation": [0, 30, 0], "scale": [0.22, 0.5, 0.22],
      "components": [{"type": "MeshRenderer", "fields": {"shape": ")" +
                             shape + R"(",
        "materials": [{"color": ")" +
                             colour + R"(", "pattern": ")" + (i == 2 ? "Tiles" : "None") + R"("}]}}]})");
    // The world owns the renderers; these pointers are used only while it lives.
    parts.push_back(part.GetComponent<MeshRenderer>());
  }
  // Drawn before any part is static, as the reference for both the picture and the number of
  // draws.
  const Image alone = Frame();
  const int aloneDraws = renderer()->Stats().meshDraws;
  // Stops before the last part, so one renderer stays outside the merge and must still be drawn.
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) parts[i]->isStatic = true;
  const Image merged = Frame();
  EXPECT_LT(renderer()->Stats().meshDraws, aloneDraws) << "the static parts share draws";
  int differing = 0;
  for (int y = 0; y < kSceneHeight; ++y)
    for (int x = 0; x < kSceneWidth; ++x) differing += !ColourNear(alone.At(x, y), merged.At(x, y), 3);
  // A pixel differs when a channel is off by more than 3. In a frame of 180 × 390 = 70200 pixels,
  // fewer than 140 may differ.
  EXPECT_LT(differing, kSceneWidth * kSceneHeight / 500) << "the same picture";

  // The part is still marked static when its object is hidden, so the merged drawing itself has to
  // leave it out.
  parts[0]->GetGameObject().SetActive(false);
  const Image hidden = Frame();
  int changed = 0;
  for (int y = 0; y < kSceneHeight; ++y)
    for (int x = 0; x < kSceneWidth; ++x) changed += !ColourNear(hidden.At(x, y), merged.At(x, y), 3);
  EXPECT_GT(changed, 100) << "a hidden static part leaves the merged mesh";
}

}  // namespace
}  // namespace engine::test

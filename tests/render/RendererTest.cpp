/*
 * Draws small frames on a 200 × 300 GL target and compares single pixels with values worked out by
 * hand. The drawing tests follow one sequence: BeginFrame, a camera and light where the scene
 * needs them, Submit or Draw calls, EndFrame, then ReadPixels. RedCubeFrame and QuadFrame wrap
 * that sequence for the common scenes. Two coordinate systems meet here: screen quads are placed
 * in pixels counted up from the bottom-left, while Image::At counts rows down from the top.
 */
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "tests/render/RenderFixture.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <filesystem>
#include <vector>

namespace engine::test {
namespace {

// The clear colours exist twice: as floats for BeginFrame and as bytes for comparing with pixels
// read back.
constexpr glm::vec4 kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::u8vec4 kBlueBytes{0, 0, 255, 255};
constexpr glm::u8vec4 kBlackBytes{0, 0, 0, 255};
constexpr glm::u8vec4 kWhiteBytes{255, 255, 255, 255};

class RendererTest : public GlSuite<200, 300> {
 protected:
  Renderer& R() { return *renderer(); }

  // A frame with one red cube (matte, so only diffuse and ambient count) lit by the given light direction.
  Image RedCubeFrame(const glm::mat4& camera, glm::vec3 cubePosition, glm::vec3 lightDirection) {
    // Blue behind a red cube, so one pixel tells whether the cube or the background is seen there.
    R().BeginFrame(kBlue);
    R().SetCamera(camera, 60.0f, 0.3f, 100.0f);
    // The direction is the way the light travels: {0, 0, 1} lights the face seen by a camera
    // looking along +Z, and {0, 0, -1} leaves that face with ambient only.
    R().SetLight(lightDirection, glm::vec3(1.0f), 1.0f, glm::vec3(0.2f));
    R().Submit(R().Primitive(PrimitiveShape::Cube), {.colour = {1, 0, 0, 1}, .specular = 0.0f},
               At(cubePosition));
    R().EndFrame();
    return R().ReadPixels();
  }

  // Sets no camera, since screen quads are placed in pixels. A quad given no colour comes out
  // white, which the callers' expected values rely on.
  Image QuadFrame(const QuadDraw& quad) {
    R().BeginFrame(kBlack);
    R().DrawQuad(quad);
    R().EndFrame();
    return R().ReadPixels();
  }
};

TEST_F(RendererTest, LitRedCubeOnBlueClearColour) {
  const Image lit = RedCubeFrame(glm::mat4(1.0f), {0, 0, 5}, {0, 0, 1});
  ASSERT_EQ(lit.Width(), 200);
  ASSERT_EQ(lit.Height(), 300);
  const glm::u8vec4 centre = lit.At(100, 150);
  EXPECT_GT(centre.r, 230) << "front face faces the light: ambient + full diffuse";
  EXPECT_LT(centre.g, 20);
  EXPECT_LT(centre.b, 20);
  EXPECT_TRUE(ColourNear(lit.At(2, 2), kBlueBytes));
  EXPECT_TRUE(ColourNear(lit.At(197, 297), kBlueBytes));

  // Lit from behind, the visible face gets ambient only: 0.2 × 255.
  const Image backLit = RedCubeFrame(glm::mat4(1.0f), {0, 0, 5}, {0, 0, -1});
  EXPECT_TRUE(ColourNear(backLit.At(100, 150), {51, 0, 0, 255}, 3));
}

// The game's frame: +Z forward, +X right, +Y up, and rotations turn the view the same way they turn objects.
TEST_F(RendererTest, ObjectsAppearWhereTheLeftHandedConventionPutsThem) {
  // Turning 90 degrees about +Y takes +Z to +X and +X to -Z, so this camera looks along +X and has
  // -Z on its right.
  const glm::mat4 yaw90 = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 1, 0));
  struct Case {
    const char* name;
    glm::mat4 camera;
    glm::vec3 cube;
    glm::ivec2 redPixel;   // image coordinates, y from the top
    glm::ivec2 bluePixel;  // where the cube must not be
  };
  // At distance 5 the 60-degree view is 2 × 5 × tan 30° = 5.77 units high over 300 pixels, about
  // 52 pixels a unit. One unit right of column 100 is thus column 152, and one unit above row 150
  // is row 98. For the off-centre cubes the blue pixel is the mirrored position, so a flipped axis
  // fails both checks.
  const std::vector<Case> cases = {
      {"ahead is the centre", glm::mat4(1.0f), {0, 0, 5}, {100, 150}, {30, 150}},
      {"+X is on the right", glm::mat4(1.0f), {1, 0, 5}, {152, 150}, {48, 150}},
      {"+Y is at the top", glm::mat4(1.0f), {0, 1, 5}, {100, 98}, {100, 202}},
      {"behind the camera is not drawn", glm::mat4(1.0f), {0, 0, -5}, {-1, -1}, {100, 150}},
      {"camera turned 90 degrees sees +X ahead", yaw90, {5, 0, 0}, {100, 150}, {152, 150}},
      {"camera turned 90 degrees has -Z on its right", yaw90, {5, 0, -1}, {152, 150}, {48, 150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Image frame = RedCubeFrame(c.camera, c.cube, {0, 0, 1});
    // A negative coordinate marks a case with no red pixel to look for.
    if (c.redPixel.x >= 0) {
      // The light stays along +Z, so the side that the turned camera sees gets ambient only, about
      // 51. A limit of 40 accepts that and still rejects the background, whose red is 0.
      EXPECT_GT(frame.At(c.redPixel.x, c.redPixel.y).r, 40);
    }
    EXPECT_TRUE(ColourNear(frame.At(c.bluePixel.x, c.bluePixel.y), kBlueBytes));
  }
}

TEST_F(RendererTest, BackFacesAreCulledUnlessDoubleSided) {
  // glm::rotate multiplies on the right, so the quad turns about its own centre before it is
  // scaled and moved. It stays in the middle of the view with its back to the camera.
  const glm::mat4 facingAway = glm::rotate(At({0, 0, 5}, glm::vec3(2.0f)), glm::radians(180.0f), {0, 1, 0});
  struct Case {
    const char* name;
    glm::mat4 model;
    bool doubleSided;
    bool visible;
  };
  const std::vector<Case> cases = {
      {"quad faces the camera", At({0, 0, 5}, glm::vec3(2.0f)), false, true},
      {"quad turned away", facingAway, false, false},
      {"quad turned away, double-sided", facingAway, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    R().BeginFrame(kBlack);
    DefaultCamera(R());
    // Unlit and without a colour of its own, the quad is plain white, so no light has to be set
    // and the centre is either white or the black clear colour.
    R().Submit(R().Primitive(PrimitiveShape::Quad), {.shading = Shading::Unlit, .doubleSided = c.doubleSided},
               c.model);
    R().EndFrame();
    EXPECT_TRUE(ColourNear(R().ReadPixels().At(100, 150), c.visible ? kWhiteBytes : kBlackBytes));
  }
}

TEST_F(RendererTest, FadeBlendsBackToFrontWhateverTheSubmitOrder) {
  const Mesh& quad = R().Primitive(PrimitiveShape::Quad);
  const Material halfWhite{.colour = {1, 1, 1, 0.5f}, .shading = Shading::Unlit, .blend = BlendMode::Fade};
  R().BeginFrame(kBlack);
  DefaultCamera(R());
  // At 20 units across, the quad covers the centre with a wide margin. Half of white over black
  // gives 0.5 × 255, about 128.
  R().Submit(quad, halfWhite, At({0, 0, 5}, glm::vec3(20.0f)));
  R().EndFrame();
  EXPECT_TRUE(ColourNear(R().ReadPixels().At(100, 150), {128, 128, 128, 255}, 2));

  // Near green submitted first, far red second: drawn far to near, the result is green over (red over black).
  Material green = halfWhite;
  green.colour = {0, 1, 0, 0.5f};
  Material red = halfWhite;
  red.colour = {1, 0, 0, 0.5f};
  R().BeginFrame(kBlack);
  DefaultCamera(R());
  R().Submit(quad, green, At({0, 0, 4}, glm::vec3(20.0f)));
  R().Submit(quad, red, At({0, 0, 6}, glm::vec3(20.0f)));
  R().EndFrame();
  // Red over black leaves red 128. Green over that halves it to 64 and adds 128 of its own.
  // Blending in submit order would give 128 red and 64 green instead.
  EXPECT_TRUE(ColourNear(R().ReadPixels().At(100, 150), {64, 128, 0, 255}, 2));
}

TEST_F(RendererTest, FadedObjectsAreHiddenByNearerOpaqueOnes) {
  R().BeginFrame(kBlack);
  DefaultCamera(R());
  // Submitted first but farther away, and with alpha 1: drawn after the opaque quad without regard
  // to depth, it would turn the centre fully red.
  R().Submit(R().Primitive(PrimitiveShape::Quad),
             {.colour = {1, 0, 0, 1}, .shading = Shading::Unlit, .blend = BlendMode::Fade},
             At({0, 0, 3}, {1, 1, 1}));
  R().Submit(R().Primitive(PrimitiveShape::Quad), {.colour = {0, 1, 0, 1}, .shading = Shading::Unlit},
             At({0, 0, 2}, glm::vec3(20.0f)));
  R().EndFrame();
  EXPECT_TRUE(ColourNear(R().ReadPixels().At(100, 150), {0, 255, 0, 255}));
}

TEST_F(RendererTest, ImageFillsClipTheRectangle) {
  struct Case {
    const char* name;
    ImageFill fill;
    float amount;
    std::vector<glm::ivec2> filled;  // image coordinates, y from the top
    std::vector<glm::ivec2> empty;
  };
  // The quad covers the whole target, so the half marks are column 100 and row 150. Horizontal
  // fill grows from the left, and vertical fill from the bottom, which means the higher image
  // rows. The radial fill starts at the top and runs clockwise: 0.25 gives the top-right quadrant,
  // and 0.75 adds the bottom-right and bottom-left.
  const std::vector<Case> cases = {
      {"horizontal half covers the left half",
       ImageFill::Horizontal,
       0.5f,
       {{10, 150}, {95, 20}},
       {{105, 150}, {190, 280}}},
      {"vertical half covers the bottom half",
       ImageFill::Vertical,
       0.5f,
       {{100, 280}, {20, 160}},
       {{100, 140}, {20, 20}}},
      {"radial quarter is the top-right quadrant",
       ImageFill::Radial360,
       0.25f,
       {{150, 75}},
       {{50, 75}, {150, 225}, {50, 225}}},
      {"radial three quarters leaves the top-left",
       ImageFill::Radial360,
       0.75f,
       {{150, 75}, {150, 225}, {50, 225}},
       {{50, 75}}},
      {"radial zero shows nothing",
       ImageFill::Radial360,
       0.0f,
       {},
       {{150, 75}, {150, 225}, {50, 225}, {50, 75}}},
      {"full horizontal shows everything", ImageFill::Horizontal, 1.0f, {{2, 2}, {197, 297}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Image frame = QuadFrame(
        {.position = {0, 0}, .size = {200, 300}, .pivot = {0, 0}, .fill = c.fill, .fillAmount = c.amount});
    for (const glm::ivec2 p : c.filled)
      EXPECT_TRUE(ColourNear(frame.At(p.x, p.y), kWhiteBytes)) << p.x << "," << p.y;
    for (const glm::ivec2 p : c.empty)
      EXPECT_TRUE(ColourNear(frame.At(p.x, p.y), kBlackBytes)) << p.x << "," << p.y;
  }
}

TEST_F(RendererTest, QuadsArePlacedInPixelsFromTheBottomLeft) {
  // The 40-pixel square at the bottom covers image rows 260 to 299, so row 289 is inside it and
  // row 10 would be inside only if y were flipped.
  const Image corner = QuadFrame({.position = {0, 0}, .size = {40, 40}, .pivot = {0, 0}});
  EXPECT_TRUE(ColourNear(corner.At(10, 289), kWhiteBytes)) << "bottom-left of the screen";
  EXPECT_TRUE(ColourNear(corner.At(10, 10), kBlackBytes));

  // A 100 × 10 bar turned 90 degrees about its centre stands upright.
  const Image bar = QuadFrame({.position = {100, 150}, .size = {100, 10}, .rotation = 90.0f});
  // Upright, the bar covers columns 95 to 105 and rows 100 to 200. The first pixel lies outside
  // the unturned bar and the second inside it, so both checks fail if the rotation is ignored.
  EXPECT_TRUE(ColourNear(bar.At(100, 110), kWhiteBytes));
  EXPECT_TRUE(ColourNear(bar.At(140, 150), kBlackBytes));

  // Screen quads blend by alpha without a blend mode being set: half of white over black is about
  // 128.
  const Image translucent = QuadFrame({.position = {100, 150}, .size = {50, 50}, .colour = {1, 1, 1, 0.5f}});
  EXPECT_TRUE(ColourNear(translucent.At(100, 150), {128, 128, 128, 255}, 2));
}

// Textures keep the image's top row at the top, on screen quads and on the quad mesh seen by the camera.
TEST_F(RendererTest, TexturesAreUprightAndUvRectsCountFromTheBottomLeft) {
  const std::vector<std::uint8_t> pixels = {255, 0, 0,   255, 0,   255, 0,   255,   // top row: red, green
                                            0,   0, 255, 255, 255, 255, 255, 255};  // bottom: blue, white
  // Without linear filtering the four texels keep hard edges, so samples inside a quadrant are not
  // mixed with the neighbouring colours.
  const auto texture = Texture::FromPixels(2, 2, pixels.data(), 0, {.linearFilter = false});
  ASSERT_NE(texture, nullptr);
  const auto expectQuadrants = [](const Image& frame) {
    // Stretched over the frame, a texel covers 100 × 150 pixels, and the samples are the centres
    // of those blocks.
    EXPECT_TRUE(ColourNear(frame.At(50, 75), {255, 0, 0, 255}));
    EXPECT_TRUE(ColourNear(frame.At(150, 75), {0, 255, 0, 255}));
    EXPECT_TRUE(ColourNear(frame.At(50, 225), {0, 0, 255, 255}));
    EXPECT_TRUE(ColourNear(frame.At(150, 225), kWhiteBytes));
  };
  {
    SCOPED_TRACE("screen quad");
    expectQuadrants(QuadFrame({.position = {0, 0}, .size = {200, 300}, .pivot = {0, 0}, .texture = texture}));
  }
  {
    SCOPED_TRACE("quad mesh in the world");
    R().BeginFrame(kBlack);
    DefaultCamera(R());
    // At distance 1 the 60-degree view is 1.155 high and 0.770 wide, so this quad fills it exactly.
    R().Submit(R().Primitive(PrimitiveShape::Quad), {.shading = Shading::Unlit, .texture = texture},
               At({0, 0, 1}, {0.770f, 1.155f, 1}));
    R().EndFrame();
    expectQuadrants(R().ReadPixels());
  }
  {
    SCOPED_TRACE("uv rect of the bottom-right texel");
    // The rect is x, y, width and height, with y counted from the bottom. It selects x 0.5 to 1
    // and y 0 to 0.5, the white texel, which then fills the frame. Counted from the top, the same
    // numbers would select green.
    const Image frame = QuadFrame({.position = {0, 0},
                                   .size = {200, 300},
                                   .pivot = {0, 0},
                                   .texture = texture,
                                   .uvRect = {0.5f, 0, 0.5f, 0.5f}});
    EXPECT_TRUE(ColourNear(frame.At(20, 20), kWhiteBytes));
    EXPECT_TRUE(ColourNear(frame.At(180, 280), kWhiteBytes));
  }
}

TEST_F(RendererTest, BillboardsFaceTheCameraAndBlend) {
  const glm::mat4 yaw90 = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 1, 0));
  // Lies on +X, straight ahead of the turned camera. A quad that kept facing along Z would be
  // edge-on from there, so red at the centre means the billboard turned with the view.
  const std::vector<Billboard> opaque = {{.position = {5, 0, 0}, .size = 1.0f, .colour = {1, 0, 0, 1}}};
  R().BeginFrame(kBlack);
  R().SetCamera(yaw90, 60.0f, 0.3f, 100.0f);
  R().DrawBillboards(opaque);
  R().EndFrame();
  const Image turned = R().ReadPixels();
  EXPECT_TRUE(ColourNear(turned.At(100, 150), {255, 0, 0, 255}));
  EXPECT_TRUE(ColourNear(turned.At(100, 100), kBlackBytes)) << "1 unit at distance 5 is about 52 px tall";

  const std::vector<Billboard> translucent = {
      {.position = {0, 0, 5}, .size = 1.0f, .colour = {1, 1, 1, 0.5f}}};
  R().BeginFrame(kBlack);
  DefaultCamera(R());
  R().DrawBillboards(translucent);
  R().EndFrame();
  EXPECT_TRUE(ColourNear(R().ReadPixels().At(100, 150), {128, 128, 128, 255}, 2));
  // The frame before this one drew a billboard too, so a count of 1 shows that the figure covers a
  // single frame.
  EXPECT_EQ(R().Stats().billboards, 1);
}

TEST_F(RendererTest, TextDrawsPixelsAndIsCachedPerTextSizeAndColour) {
  auto font = Font::Load(Font::DefaultPath());
  ASSERT_NE(font, nullptr);
  const TextStyle style{.size = 40};
  R().BeginFrame(kBlack);
  R().DrawText(*font, "Héllo €", style, {100, 150}, {0.5f, 0.5f});
  R().EndFrame();
  const Image frame = R().ReadPixels();
  int lit = 0;
  // Counts bright pixels rather than comparing letter shapes, which depend on the font. The band
  // reaches 30 rows to either side of row 150, where the text is centred.
  for (int y = 120; y < 180; ++y)
    for (int x = 0; x < 200; ++x) lit += frame.At(x, y).r > 128 ? 1 : 0;
  EXPECT_GT(lit, 200);
  EXPECT_TRUE(ColourNear(frame.At(100, 20), kBlackBytes));

  const TextImage first = font->Render("Héllo €", style);
  // The same texture pointer means the text came from the cache and was not rendered again.
  EXPECT_EQ(font->Render("Héllo €", style).texture, first.texture);
  EXPECT_EQ(first.size, font->Measure("Héllo €", style));
  EXPECT_EQ(first.texture->Size(), first.size);
  // Taken after the repeated call above. Of the calls below, the new colour and the new size must
  // add one entry each.
  const std::size_t cached = font->CachedCount();
  EXPECT_NE(font->Render("Héllo €", {.size = 40, .colour = {1, 0, 0, 1}}).texture, first.texture);
  EXPECT_NE(font->Render("Héllo €", {.size = 41}).texture, first.texture);
  EXPECT_EQ(font->CachedCount(), cached + 2);
  // Empty text has no texture, so whoever draws a TextImage has to allow for null.
  EXPECT_EQ(font->Render("", style).texture, nullptr);
}

TEST_F(RendererTest, FontCacheDropsTheLeastRecentlyUsedText) {
  // The cache holds two texts here. After a and b it is full; asking for a again leaves b as the
  // oldest, so c pushes b out.
  auto font = Font::Load(Font::DefaultPath(), 2);
  ASSERT_NE(font, nullptr);
  // Keeping both textures alive also makes the pointer comparisons sound: a newly rendered text
  // cannot land at the address of one that is still held.
  const auto a = font->Render("a", {}).texture;
  const auto b = font->Render("b", {}).texture;
  EXPECT_EQ(font->Render("a", {}).texture, a);  // "a" is now the most recent
  font->Render("c", {});
  EXPECT_EQ(font->CachedCount(), 2u);
  // Has to come before b is asked for again. At this point a is older than c, so rendering b first
  // would evict a.
  EXPECT_EQ(font->Render("a", {}).texture, a);
  EXPECT_NE(font->Render("b", {}).texture, b) << "b was evicted and rendered again";
  EXPECT_EQ(b->Width(), font->Measure("b", {}).x) << "an evicted texture stays valid for its holders";
}

TEST_F(RendererTest, ScreenshotWritesAPngThatLoadsBack) {
  const auto path = (std::filesystem::temp_directory_path() / "cladeworks_render_screenshot.png").string();
  std::filesystem::remove(path);
  // The returned image is not needed. The call leaves a finished frame in the target, which
  // Screenshot then writes.
  RedCubeFrame(glm::mat4(1.0f), {0, 0, 5}, {0, 0, 1});
  ASSERT_TRUE(R().Screenshot(path));
  const auto loaded = Image::Load(path);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->Width(), 200);
  EXPECT_EQ(loaded->Height(), 300);
  EXPECT_GT(loaded->At(100, 150).r, 230);
  EXPECT_TRUE(ColourNear(loaded->At(2, 2), kBlueBytes));
  std::filesystem::remove(path);

  LogCapture capture;
  // A path that cannot be written gives false and a log line, not an exception.
  EXPECT_FALSE(R().Screenshot("/nonexistent-dir/shot.png"));
  EXPECT_TRUE(capture.Contains("cannot write PNG"));
}

TEST_F(RendererTest, HiddenWindowRendersIntoAnOffscreenTargetOfItsSize) {
  auto hidden = Window::Create({.size = {64, 48}, .visible = false, .vsync = false});
  ASSERT_NE(hidden, nullptr);
  EXPECT_TRUE(hidden->IsOffscreen());
  EXPECT_EQ(hidden->DrawableSize(), glm::ivec2(64, 48));
  {
    // The inner scope destroys this renderer before reset() destroys the window it was created
    // for.
    auto renderer = Renderer::Create(*hidden);
    ASSERT_NE(renderer, nullptr);
    renderer->BeginFrame({0, 1, 0, 1});
    // Covers the left half of the 64 columns, so column 10 is white and column 50 keeps the green
    // clear colour.
    renderer->DrawQuad({.position = {0, 0}, .size = {32, 48}, .pivot = {0, 0}});
    renderer->EndFrame();
    const Image frame = renderer->ReadPixels();
    ASSERT_EQ(frame.Width(), 64);
    ASSERT_EQ(frame.Height(), 48);
    EXPECT_TRUE(ColourNear(frame.At(10, 24), kWhiteBytes));
    EXPECT_TRUE(ColourNear(frame.At(50, 24), {0, 255, 0, 255}));
  }
  hidden.reset();
  // The suite's own window still renders after the other context came and went.
  EXPECT_GT(RedCubeFrame(glm::mat4(1.0f), {0, 0, 5}, {0, 0, 1}).At(100, 150).r, 230);
}

}  // namespace
}  // namespace engine::test

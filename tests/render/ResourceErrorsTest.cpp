/*
 * Checks that fonts, images, textures and meshes that cannot be made come back as an empty result
 * with a log line, both for bad input and where no GL context exists.
 */
#include "platform/core/Log.h"
#include "platform/render/Font.h"
#include "platform/render/Mesh.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ResourceErrorsTest, MissingFilesFailWithALogLine) {
  LogCapture capture;
  EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
  EXPECT_TRUE(capture.Contains("Font: cannot open '/nonexistent/font.ttf'"));
  EXPECT_FALSE(Image::Load("/nonexistent/picture.png").has_value());
  EXPECT_TRUE(capture.Contains("Image: cannot load '/nonexistent/picture.png'"));
  EXPECT_EQ(Texture::FromFile("/nonexistent/picture.png"), nullptr);
  EXPECT_EQ(Texture::FromPixels(0, 4, nullptr), nullptr);
  EXPECT_TRUE(capture.Contains("Texture: cannot create a 0x4 texture"));
}

// A headless run has no GL context; GL resources made by mistake there must fail, not abort the process.
TEST(ResourceErrorsTest, GlResourcesWithoutAContextFailWithALogLine) {
  // With a context current, the calls below could succeed, so the test stops here if there is one.
  ASSERT_FALSE(GlHandle::HasCurrentContext());
  LogCapture capture;
  const std::uint8_t pixel[4] = {255, 255, 255, 255};
  EXPECT_EQ(Texture::FromPixels(1, 1, pixel), nullptr);
  EXPECT_TRUE(capture.Contains("Texture: no current GL context"));
  EXPECT_EQ(Mesh::Create(BuildPrimitiveMesh(PrimitiveShape::Cube)), nullptr);
  EXPECT_TRUE(capture.Contains("Mesh: no current GL context"));

  auto font = Font::Load(Font::DefaultPath());
  ASSERT_NE(font, nullptr);
  // Loading a font and measuring text need no context; only the texture does. Callers may
  // therefore get a valid size together with a null texture.
  const TextImage text = font->Render("label", {});
  EXPECT_EQ(text.texture, nullptr);
  EXPECT_GT(text.size.x, 0) << "the layout is still measured";
}

}  // namespace
}  // namespace engine

/*
 * Checks text measuring and drawing with the main font alone and with its fallback. Most checks
 * compare one measurement or picture with another, so they do not depend on exact glyph sizes.
 * Where placement matters, text is drawn to an image and the fixture's bounding box of inked
 * pixels shows where it landed. The fallback tests use fonts of their own, since the fixture loads
 * only the main font.
 */
#include "platform/core/Log.h"
#include "platform/render/Font.h"

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

namespace engine {
namespace {

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font = Font::Load(Font::DefaultPath());
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the font
    // without checking it.
    ASSERT_NE(font, nullptr) << "fonts-dejavu-core provides " << Font::DefaultPath();
  }

  // Bounding box of the pixels with some coverage, as (minX, minY, maxX, maxY); all −1 when none.
  static glm::ivec4 Ink(const Image& image, glm::u8vec4 colour = glm::u8vec4(0)) {
    // Starts inside out, with the minimum at the far edges and the maximum at −1, so the first
    // matching pixel sets all four sides. A maximum still at −1 means that nothing matched.
    glm::ivec4 box(image.Width(), image.Height(), -1, -1);
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x) {
        const glm::u8vec4 p = image.At(x, y);
        // A colour of all zeros accepts any colour. Otherwise only red, green and blue are
        // compared, because partly covered edge pixels have a lower alpha than the colour asked
        // for.
        const bool match = colour == glm::u8vec4(0) || glm::ivec3(p) == glm::ivec3(colour);
        if (p.a > 128 && match)
          box = {std::min(box.x, x), std::min(box.y, y), std::max(box.z, x), std::max(box.w, y)};
      }
    return box.z < 0 ? glm::ivec4(-1) : box;
  }

  std::unique_ptr<Font> font;
};

TEST_F(FontTest, MeasureFollowsLengthSizeAndBold) {
  const glm::ivec2 hello = font->Measure("Hello", {.size = 32});
  EXPECT_GT(hello.x, 40);
  // Parsing tags must not change the height of text that has none.
  EXPECT_EQ(hello.y, font->Measure("Hello", {.size = 32, .richText = false}).y);
  EXPECT_GT(font->Measure("Hello, world", {.size = 32}).x, hello.x);
  EXPECT_GT(font->Measure("Hello", {.size = 64}).y, hello.y);
  EXPECT_GT(font->Measure("Hello", {.size = 32, .bold = true}).x, hello.x);
  // The tags take no width themselves, so marked text measures exactly like the bold style.
  EXPECT_EQ(font->Measure("<b>Hello</b>", {.size = 32}), font->Measure("Hello", {.size = 32, .bold = true}));
  EXPECT_GT(font->Measure("<b>Hello</b>", {.size = 32, .richText = false}).x,
            font->Measure("Hello", {.size = 32, .bold = true}).x)
      << "without rich text the tags are measured as text";
  EXPECT_EQ(font->Measure("", {.size = 32}).x, 0);
}

TEST_F(FontTest, LinesBreakAtNewlinesAndWrapBetweenWords) {
  const TextStyle style{.size = 24};
  const glm::ivec2 one = font->Measure("alpha beta gamma", style);
  const glm::ivec2 two = font->Measure("alpha beta\ngamma", style);
  EXPECT_EQ(two.y, one.y + font->LineHeight(24));
  EXPECT_LT(two.x, one.x);

  TextStyle wrapped = style;
  // Wide enough for the first two words but not for the third, so the wrap falls where the newline
  // is in the text above. The result must equal that measurement in both width and height.
  wrapped.wrapWidth = font->Measure("alpha beta", style).x + 2;
  EXPECT_EQ(font->Measure("alpha beta gamma", wrapped), two) << "wrapping drops the space at the break";
  // Narrower than the word itself, which has no place to break and so keeps its full size.
  wrapped.wrapWidth = 1;
  EXPECT_EQ(font->Measure("alpha", wrapped), font->Measure("alpha", style)) << "a long word overflows whole";
}

TEST_F(FontTest, RichTextColoursItsSpansAndAlignsLines) {
  const auto image = font->RenderImage("ab <color=#FF0000>cd</color>", {.size = 32});
  ASSERT_TRUE(image.has_value());
  const glm::ivec4 white = Ink(*image, {255, 255, 255, 255});
  const glm::ivec4 red = Ink(*image, {255, 0, 0, 255});
  ASSERT_GE(white.x, 0);
  ASSERT_GE(red.x, 0);
  // Compares the right edge of the white ink with the left edge of the red.
  EXPECT_LT(white.z, red.x) << "the red span follows the white one";

  struct Case {
    TextAlign align;
    bool shortLineAtLeft;
    bool shortLineAtRight;
  };
  for (const Case c : {Case{TextAlign::Left, true, false}, Case{TextAlign::Center, false, false},
                       Case{TextAlign::Right, false, true}}) {
    SCOPED_TRACE(static_cast<int>(c.align));
    const auto lines = font->RenderImage("a very long first line\nab", {.size = 24, .align = c.align});
    ASSERT_TRUE(lines.has_value());
    const int width = lines->Width();
    // Copies the lower half into an image of its own so that the ink box covers only the short
    // line. Its row 0 is row Height / 2 of the source.
    Image secondLine(width, lines->Height() / 2);
    for (int y = 0; y < secondLine.Height(); ++y)
      for (int x = 0; x < width; ++x) secondLine.Set(x, y, lines->At(x, y + lines->Height() / 2));
    const glm::ivec4 ink = Ink(secondLine);
    ASSERT_GE(ink.x, 0);
    // The long first line sets the width. At 200 pixels wide, left-aligned ink starts before 50,
    // right-aligned ink ends after 150, and centred ink does neither.
    EXPECT_EQ(ink.x < width / 4, c.shortLineAtLeft);
    EXPECT_EQ(ink.z > width * 3 / 4, c.shortLineAtRight);
  }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(FontFallback, CjkComesFromTheFallbackGlyphByGlyphAndBreaksBetweenCharacters) {
  auto font = Font::LoadDefault();
  ASSERT_NE(font, nullptr);
  ASSERT_FALSE(Font::DefaultFallbackPaths().empty()) << "content/fonts/wqy-microhei.ttc is shipped";
  // The same main font without a fallback, for comparison.
  auto plain = Font::Load(Font::DefaultPath());
  const std::string japanese = "設定言語音楽振動";
  // Hangul is in the fallback too.
  const auto han = font->RenderImage("한", {.size = 40});
  const auto guk = font->RenderImage("국", {.size = 40});
  ASSERT_TRUE(han && guk);
  EXPECT_NE(han->Pixels(), guk->Pixels());
  // DejaVu has no kanji: alone it draws one box per character, all the same, so two different kanji
  // render alike; the fallback draws them differently.
  const auto a = font->RenderImage("設", {.size = 40});
  const auto b = font->RenderImage("定", {.size = 40});
  const auto boxA = plain->RenderImage("設", {.size = 40});
  const auto boxB = plain->RenderImage("定", {.size = 40});
  ASSERT_TRUE(a && b && boxA && boxB);
  EXPECT_EQ(boxA->Pixels(), boxB->Pixels());
  EXPECT_NE(a->Pixels(), b->Pixels());

  const glm::ivec2 line = font->Measure(japanese, {.size = 40});
  // Leaves room for about half of the eight characters. If each advanced 40 pixels, the line would
  // be 320 wide and the limit 164, so four would fit on a line.
  const glm::ivec2 wrapped = font->Measure(japanese, {.size = 40, .wrapWidth = line.x / 2 + 4});
  EXPECT_LE(wrapped.x, line.x / 2 + 4) << "a line without spaces still breaks";
  EXPECT_GT(wrapped.y, line.y);
  // Mixed text keeps the Latin part in the main font: its width is the sum of both parts.
  const int mixed = font->Measure("Music 音楽", {.size = 40}).x;
  EXPECT_NEAR(mixed, font->Measure("Music ", {.size = 40}).x + font->Measure("音楽", {.size = 40}).x, 2);
}

TEST(FontFallback, AFallbackThatCannotBeOpenedIsRefusedWithALine) {
  auto font = Font::Load(Font::DefaultPath());
  ASSERT_NE(font, nullptr);
  LogCapture capture;
  // The refusal is reported in two ways: the result is false and the log names the path.
  EXPECT_FALSE(font->AddFallback("/nonexistent/fallback.ttf"));
  EXPECT_TRUE(capture.Contains("fallback '/nonexistent/fallback.ttf' cannot be opened"));
}

}  // namespace
}  // namespace engine

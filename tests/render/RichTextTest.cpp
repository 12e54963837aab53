/*
 * Feeds markup to ParseRichText and compares the resulting spans, each a run of text with its own
 * colour, weight and size, against a table.
 */
#include "platform/render/RichText.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Expected {
  std::string text;
  glm::u8vec4 colour;
  bool bold;
  int size;
};

TEST(RichTextTest, TagsSplitTextIntoSpans) {
  const TextSpan base{{}, {255, 255, 255, 255}, false, 20};
  const glm::u8vec4 white{255, 255, 255, 255};
  struct Case {
    const char* markup;
    std::vector<Expected> spans;
  };
  // Nested tags add to the style around them, and closing one restores it: y is bold at size 40, z
  // is plain at 20 again. Eight colour digits include alpha, so 80 becomes 128. Tags that are
  // unknown, malformed or out of range stay in the text, while a stray closing tag is dropped.
  const std::vector<Case> cases = {
      {"plain", {{"plain", white, false, 20}}},
      {"a <color=#FF8000>b</color> c",
       {{"a ", white, false, 20}, {"b", {255, 128, 0, 255}, false, 20}, {" c", white, false, 20}}},
      {"<color=#00FF0080>half</color>", {{"half", {0, 255, 0, 128}, false, 20}}},
      {"<b>x<size=40>y</size></b>z",
       {{"x", white, true, 20}, {"y", white, true, 40}, {"z", white, false, 20}}},
      {"<b></b>empty tags leave no span", {{"empty tags leave no span", white, false, 20}}},
      {"1 < 2 <i>kept</i>", {{"1 < 2 <i>kept</i>", white, false, 20}}},
      {"<color=red>named colours are text", {{"<color=red>named colours are text", white, false, 20}}},
      {"stray </b>close", {{"stray close", white, false, 20}}},
      {"<size=0>bad size", {{"<size=0>bad size", white, false, 20}}},
      {"unclosed <b", {{"unclosed <b", white, false, 20}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.markup);
    const auto spans = ParseRichText(c.markup, base);
    // Stops on a different count, because the loop indexes both lists.
    ASSERT_EQ(spans.size(), c.spans.size());
    for (std::size_t i = 0; i < spans.size(); ++i) {
      EXPECT_EQ(spans[i].text, c.spans[i].text);
      EXPECT_EQ(spans[i].colour, c.spans[i].colour);
      EXPECT_EQ(spans[i].bold, c.spans[i].bold);
      EXPECT_EQ(spans[i].size, c.spans[i].size);
    }
  }
}

}  // namespace
}  // namespace engine

/*
 * Estimates the size of a text block without a font. The text, stripped of its tags when the style
 * is rich, is split at newlines, and each line yields one or more widths counted in glyphs. The
 * widest count times the advance gives the width, and the number of widths times the line height
 * gives the height.
 */
#include "platform/ui/EstimatedTextMeasurer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/RichTextMarkup.h"

namespace engine {
namespace {

// Characters, not bytes: UTF-8 continuation bytes do not advance.
float Glyphs(std::string_view text) {
  float count = 0.0f;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) count += 1.0f;
  return count;
}

// Greedy word wrap of one line; returns the widths of the wrapped lines in glyphs.
void WrapLine(std::string_view line, float maxGlyphs, std::vector<float>& widths) {
  float current = 0.0f;
  std::size_t start = 0;
  while (start <= line.size()) {
    std::size_t end = line.find(' ', start);
    if (end == std::string_view::npos) end = line.size();
    const float word = Glyphs(line.substr(start, end - start));
    const float withWord = current > 0.0f ? current + 1.0f + word : word;
    // An empty line takes any word, so a word longer than the limit stays whole on its own line.
    // With a limit of 8, "hello big world" gives widths 5, 3 and 5, because 5 + 1 + 3 and 3 + 1 +
    // 5 are both 9.
    if (current > 0.0f && withWord > maxGlyphs) {
      widths.push_back(current);
      current = word;
    } else {
      current = withWord;
    }
    start = end + 1;
  }
  widths.push_back(current);
}

}  // namespace

glm::vec2 EstimatedTextMeasurer::Measure(std::string_view text, const UiTextStyle& style) {
  const std::string plain = style.rich ? RichTextMarkup::StripTags(text) : std::string(text);
  if (plain.empty() || style.fontSize <= 0.0f) return glm::vec2(0.0f);
  const float advance = style.fontSize * (style.bold ? kBoldAdvance : kAdvance);
  std::vector<float> widths;
  std::size_t start = 0;
  // The `<=` makes a trailing newline count: "a\n" gives the widths 1 and 0, so two lines of
  // height.
  while (start <= plain.size()) {
    std::size_t end = plain.find('\n', start);
    if (end == std::string::npos) end = plain.size();
    const std::string_view line = std::string_view(plain).substr(start, end - start);
    if (style.wrapWidth > 0.0f)
      WrapLine(line, std::max(1.0f, style.wrapWidth / advance), widths);
    else
      widths.push_back(Glyphs(line));
    start = end + 1;
  }
  const float widest = *std::max_element(widths.begin(), widths.end());
  const float lineHeight = style.fontSize * kLineHeight * style.lineSpacing;
  return {widest * advance, static_cast<float>(widths.size()) * lineHeight};
}

}  // namespace engine

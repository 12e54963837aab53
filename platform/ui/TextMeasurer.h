#pragma once

#include <string_view>

#include <glm/glm.hpp>

namespace engine {

// How a text is set, for measuring it.
struct UiTextStyle {
  std::string_view font{};  // font asset path; empty for the default font
  float fontSize = 32.0f;   // pixels
  bool bold = false;
  bool rich = false;         // <color=#…>, <b>, <size=N> tags take no room
  float wrapWidth = 0.0f;    // pixels; lines break between words to stay within it; 0 keeps lines whole
  float lineSpacing = 1.0f;  // multiple of the font's line height
};

// Sizes texts for layout (content size fitters, layout groups, best fit). The renderer implements it
// with the real font; headless runs use an estimate.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Width and height in pixels of `text` set in `style`.
  virtual glm::vec2 Measure(std::string_view text, const UiTextStyle& style) = 0;
};

}  // namespace engine

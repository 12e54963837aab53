/*
 * Translates a UI text style into the font's own style and lets the font measure it.
 */
#include "app/FontTextMeasurer.h"

#include <cmath>

#include "platform/render/Font.h"
#include "platform/ui/EstimatedTextMeasurer.h"

namespace cladeworks {

FontTextMeasurer::FontTextMeasurer(std::shared_ptr<engine::Font> font)
    : _font(std::move(font)), _estimate(std::make_unique<engine::EstimatedTextMeasurer>()) {}

glm::vec2 FontTextMeasurer::Measure(std::string_view text, const engine::UiTextStyle& style) {
  if (!_font) return _estimate->Measure(text, style);
  engine::TextStyle fontStyle;
  // The font takes whole sizes of at least 1: 17.6 becomes 18, and 0.3, which rounds to 0, becomes
  // 1.
  fontStyle.size = std::max(1, static_cast<int>(std::lround(style.fontSize)));
  fontStyle.bold = style.bold;
  fontStyle.richText = style.rich;
  fontStyle.wrapWidth = static_cast<int>(style.wrapWidth);
  return glm::vec2(_font->Measure(text, fontStyle));
}

}  // namespace cladeworks

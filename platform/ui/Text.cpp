/*
 * Measures labels for layout and turns them into text draw commands. Sizes on the component are in
 * canvas units while the measurer and the commands work in pixels, so values are multiplied by
 * pixelScale on the way in and measurements divided by it on the way out. AppendCommands takes its
 * font size from FittedFontSize, which searches only in best-fit mode and keeps the last answer in
 * _fit.
 */
#include "platform/ui/Text.h"

#include "platform/core/Fields.h"
#include "platform/ui/RichTextMarkup.h"
#include "platform/ui/TextMeasurer.h"

namespace engine {

void Text::VisitFields(FieldVisitor& fields) {
  Graphic::VisitFields(fields);
  fields("text", text)("font", font)("fontSize", fontSize)("fontStyle", fontStyle)("alignment", alignment)(
      "richText", richText)("wrap", wrap)("lineSpacing", lineSpacing)(
      "resizeTextForBestFit", resizeTextForBestFit)("minSize", minSize)("maxSize", maxSize);
}

UiTextStyle Text::Style(float pixelScale, float wrapWidth) const {
  UiTextStyle style;
  style.font = font;
  style.fontSize = static_cast<float>(fontSize) * pixelScale;
  style.bold = fontStyle == UiFontStyle::Bold;
  style.rich = richText;
  // A width of 0 tells the measurer to keep lines whole, which is how wrap being off is passed on.
  style.wrapWidth = wrap ? wrapWidth * pixelScale : 0.0f;
  style.lineSpacing = lineSpacing;
  return style;
}

glm::vec2 Text::PreferredSize(TextMeasurer& measurer, float pixelScale, float wrapWidth) {
  if (text.empty() || pixelScale <= 0.0f) return glm::vec2(0.0f);
  // At pixelScale 2 a font size of 32 is measured at 64 pixels, and a measured width of 300 pixels
  // returns as 150 units.
  return measurer.Measure(text, Style(pixelScale, wrapWidth)) / pixelScale;
}

float Text::FittedFontSize(TextMeasurer& measurer, float pixelScale, glm::vec2 size) {
  if (!resizeTextForBestFit || text.empty() || pixelScale <= 0.0f) return static_cast<float>(fontSize);
  const bool bold = fontStyle == UiFontStyle::Bold;
  if (_fit.text == text && _fit.size == size && _fit.pixelScale == pixelScale && _fit.minSize == minSize &&
      _fit.maxSize == maxSize && _fit.bold == bold && _fit.rich == richText && _fit.wrap == wrap)
    return _fit.fitted;
  // Binary search for the largest whole size that fits; text size grows with the font size.
  UiTextStyle style = Style(pixelScale, size.x);
  int low = minSize;
  int high = std::max(minSize, maxSize);
  // Starting from minSize makes it the answer when no size fits.
  int best = minSize;
  // If 27 is the largest fit in 10 to 40, the sizes tried are 25 (fits), 33, 29 (both too big), 27
  // (fits) and 28 (too big), leaving best at 27.
  while (low <= high) {
    const int middle = (low + high) / 2;
    style.fontSize = static_cast<float>(middle) * pixelScale;
    const glm::vec2 measured = measurer.Measure(text, style) / pixelScale;
    // The small margin keeps float rounding from rejecting a text that just fills the rectangle.
    if (measured.x <= size.x + 0.01f && measured.y <= size.y + 0.01f) {
      best = middle;
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  _fit = {text, size, pixelScale, minSize, maxSize, bold, richText, wrap, static_cast<float>(best)};
  return _fit.fitted;
}

void Text::AppendCommands(const UiGraphicContext& context, std::vector<UiDrawCommand>& out) {
  if (text.empty()) return;
  const glm::vec4 colour = CommandColour(context);
  // An invisible label leaves before the fitting search, which may measure the text several times.
  if (colour.a <= 0.0f || context.rect.IsEmpty()) return;
  // Without a measurer best fit cannot search, so the plain fontSize is used.
  const float size = context.measurer
                         ? FittedFontSize(*context.measurer, context.pixelScale, context.rect.Size())
                         : static_cast<float>(fontSize);
  if (size * context.pixelScale <= 0.0f) return;
  UiTextCommand command;
  command.text = text;
  if (richText && context.pixelScale != 1.0f)
    command.text = RichTextMarkup::ScaleSizes(command.text, context.pixelScale);
  if (richText && context.shadow) command.text = RichTextMarkup::StripColours(command.text);
  command.rich = richText;
  command.font = font;
  command.fontSize = size * context.pixelScale;
  command.bold = fontStyle == UiFontStyle::Bold;
  command.colour = colour;
  command.corners = OutputCorners(context, context.rect);
  // The box starts as a point at the first corner and grows over the others, giving axis-aligned
  // bounds even for a rotated label.
  command.rect = {glm::vec2(command.corners[0]), glm::vec2(command.corners[0])};
  for (const glm::vec3& corner : command.corners) {
    command.rect.min = glm::min(command.rect.min, glm::vec2(corner));
    command.rect.max = glm::max(command.rect.max, glm::vec2(corner));
  }
  command.alignment = alignment;
  command.wrap = wrap;
  command.bestFit = resizeTextForBestFit;
  command.lineSpacing = lineSpacing;
  out.emplace_back(std::move(command));
}

}  // namespace engine

#pragma once

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/UiEnums.h"

namespace engine {

// A label set inside its rectangle. With `richText`, <color=#RRGGBB[AA]>, <b> and <size=N> tags
// (sizes in canvas units) style parts of it. With `resizeTextForBestFit` the font size is the largest
// of minSize … maxSize at which the text fits the rectangle (minSize when none does).
class Text final : public Graphic {
  ENGINE_COMPONENT(Text)

  std::string text{};
  std::string font{};  // font asset path; empty for the default font
  int fontSize = 32;
  UiFontStyle fontStyle = UiFontStyle::Normal;
  UiAlignment alignment = UiAlignment::UpperLeft;
  bool richText = true;
  bool wrap = true;
  float lineSpacing = 1.0f;
  bool resizeTextForBestFit = false;
  int minSize = 10;
  int maxSize = 40;

  void VisitFields(FieldVisitor& fields) override;

  void AppendCommands(const UiGraphicContext& context, std::vector<UiDrawCommand>& out) override;
  glm::vec2 PreferredSize(TextMeasurer& measurer, float pixelScale, float wrapWidth) override;

  // The font size (canvas units) the text is drawn at in a rectangle of `size`.
  float FittedFontSize(TextMeasurer& measurer, float pixelScale, glm::vec2 size);

 private:
  struct FitCache {
    std::string text;
    glm::vec2 size{-1.0f};
    float pixelScale = 0.0f;
    int minSize = 0;
    int maxSize = 0;
    bool bold = false;
    bool rich = false;
    bool wrap = false;
    float fitted = 0.0f;
  };

  UiTextStyle Style(float pixelScale, float wrapWidth) const;

  FitCache _fit;  // best fit searches many sizes; labels rarely change, so the answer is kept
};

}  // namespace engine

#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/UiEnums.h"
#include "platform/ui/UiSprite.h"

namespace engine {

// A picture (or a plain colour) filling its rectangle. Filled images show `fillAmount` of it, cut
// horizontally, vertically or as a clock sweep (see UiQuadCommand). With `preserveAspect` and a known
// sprite size the picture keeps its proportions inside the rectangle, placed by the pivot.
// (Named UiImage because engine::Image is the renderer's pixel buffer.)
class UiImage final : public Graphic {
  ENGINE_COMPONENT(UiImage)

  UiSprite sprite{};
  UiImageType type = UiImageType::Simple;
  UiFillMethod fillMethod = UiFillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  bool preserveAspect = false;

  void VisitFields(FieldVisitor& fields) override;

  void AppendCommands(const UiGraphicContext& context, std::vector<UiDrawCommand>& out) override;
  glm::vec2 PreferredSize(TextMeasurer& measurer, float pixelScale, float wrapWidth) override;

  // The part of `rect` the picture covers.
  UiRect DrawnRect(const UiRect& rect) const;
};

}  // namespace engine

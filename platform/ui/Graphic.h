#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiRect.h"

namespace engine {

class RectTransform;
class TextMeasurer;

// Where and how one graphic draws this frame.
struct UiGraphicContext {
  glm::mat4 toOutput{1.0f};  // graphic's local space to pixels (or world units on world-space canvases)
  UiRect rect{};             // the graphic's rectangle in its local space
  float alpha = 1.0f;        // product of the canvas groups above
  float pixelScale = 1.0f;   // output units per local unit, for font sizes
  TextMeasurer* measurer = nullptr;
  // Drop shadows draw the graphic again shifted by `offset` (local units) in `shadowColour`.
  glm::vec2 offset{0.0f};
  bool shadow = false;
  glm::vec4 shadowColour{0.0f};
};

// Base of what a canvas draws (UiImage, Text). `color` is the designer's colour; selectables tint it
// further with their transition colour, which is not a designer value. A `raycastTarget` graphic takes
// presses for itself and the selectables above it.
class Graphic : public Component {
 public:
  static constexpr std::string_view kTypeName = "Graphic";

  glm::vec4 color{1.0f};
  bool raycastTarget = true;

  void VisitFields(FieldVisitor& fields) override;

  RectTransform& GetRectTransform();
  void SetTint(const glm::vec4& tint) { _tint = tint; }
  const glm::vec4& Tint() const { return _tint; }
  // color × tint, before the canvas groups' alpha.
  glm::vec4 DrawColour() const { return color * _tint; }

  virtual void AppendCommands(const UiGraphicContext& context, std::vector<UiDrawCommand>& out) = 0;
  // Natural size in canvas units for layout (0 when it has none). `pixelScale` converts canvas units
  // to the pixels fonts are measured in; `wrapWidth` (canvas units, 0 for none) limits text lines.
  virtual glm::vec2 PreferredSize(TextMeasurer& measurer, float pixelScale, float wrapWidth);

 protected:
  // The colour of this frame's command: shadows take theirs from the context.
  glm::vec4 CommandColour(const UiGraphicContext& context) const;
  // The rectangle's corners moved by the context's offset and carried to output space.
  static std::array<glm::vec3, 4> OutputCorners(const UiGraphicContext& context, const UiRect& rect);

 private:
  glm::vec4 _tint{1.0f};
};

}  // namespace engine

/*
 * Supplies what concrete graphics build their draw commands from: the colour and the output-space
 * corners for one context. A shadow is the same graphic drawn with a context that carries an
 * offset and its own colour, so both helpers read these from the context.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Fields.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void Graphic::VisitFields(FieldVisitor& fields) {
  fields("color", color)("raycastTarget", raycastTarget);
}

RectTransform& Graphic::GetRectTransform() {
  return RectTransform::Ensure(GetGameObject());
}

glm::vec2 Graphic::PreferredSize(TextMeasurer& /*measurer*/, float /*pixelScale*/, float /*wrapWidth*/) {
  return glm::vec2(0.0f);
}

glm::vec4 Graphic::CommandColour(const UiGraphicContext& context) const {
  glm::vec4 colour = context.shadow ? context.shadowColour : DrawColour();
  // The groups' alpha multiplies the shadow colour too, so a shadow fades along with its graphic.
  colour.a *= context.alpha;
  return colour;
}

std::array<glm::vec3, 4> Graphic::OutputCorners(const UiGraphicContext& context, const UiRect& rect) {
  const glm::vec2 min = rect.min + context.offset;
  const glm::vec2 max = rect.max + context.offset;
  // The corners run round the rectangle, so neighbours in the array share an edge.
  const std::array<glm::vec2, 4> local = {min, glm::vec2(min.x, max.y), max, glm::vec2(max.x, min.y)};
  std::array<glm::vec3, 4> corners;
  for (std::size_t i = 0; i < 4; ++i)
    corners[i] = glm::vec3(context.toOutput * glm::vec4(local[i], 0.0f, 1.0f));
  return corners;
}

}  // namespace engine

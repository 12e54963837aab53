/*
 * Works out a shadow's colour: effect alpha 0.5 on a graphic with alpha 0.4 gives 0.2, and the rgb
 * stays the effect's.
 */
#include "platform/ui/Shadow.h"

#include "platform/core/Fields.h"

namespace engine {

void Shadow::VisitFields(FieldVisitor& fields) {
  fields("effectColor", effectColor)("effectDistance", effectDistance)("useGraphicAlpha", useGraphicAlpha);
}

glm::vec4 Shadow::ColourFor(const glm::vec4& graphicColour) const {
  glm::vec4 colour = effectColor;
  if (useGraphicAlpha) colour.a *= graphicColour.a;
  return colour;
}

}  // namespace engine

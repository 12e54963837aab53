#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

// A drop shadow: the object's graphic drawn once more just before it, shifted by `effectDistance`
// (canvas units, in the graphic's own axes) in `effectColor`; with `useGraphicAlpha` the shadow fades
// with the graphic's own alpha.
class Shadow final : public Component {
  ENGINE_COMPONENT(Shadow)

  glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 0.5f};
  glm::vec2 effectDistance{1.0f, -1.0f};
  bool useGraphicAlpha = true;

  void VisitFields(FieldVisitor& fields) override;

  // The shadow's colour for a graphic drawn in `graphicColour` (before canvas groups).
  glm::vec4 ColourFor(const glm::vec4& graphicColour) const;
};

}  // namespace engine

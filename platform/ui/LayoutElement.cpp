/*
 * Exposes the size overrides and the ignore flag by name to a field visitor; the component itself
 * computes nothing.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/core/Fields.h"

namespace engine {

void LayoutElement::VisitFields(FieldVisitor& fields) {
  fields("ignoreLayout", ignoreLayout)("minWidth", minWidth)("minHeight", minHeight)(
      "preferredWidth", preferredWidth)("preferredHeight", preferredHeight)("flexibleWidth", flexibleWidth)(
      "flexibleHeight", flexibleHeight);
}

}  // namespace engine

/*
 * Exposes the fit mode of each axis to a field visitor by name.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/Fields.h"

namespace engine {

void ContentSizeFitter::VisitFields(FieldVisitor& fields) {
  fields("horizontalFit", horizontalFit)("verticalFit", verticalFit);
}

}  // namespace engine

#pragma once

#include "platform/core/Component.h"

namespace engine {

// Overrides the sizes a layout group or a content size fitter reads from an element; negative values
// leave the element's own (from its text, sprite or layout group). `ignoreLayout` takes the element
// out of its parent's layout group altogether.
class LayoutElement final : public Component {
  ENGINE_COMPONENT(LayoutElement)

  bool ignoreLayout = false;
  float minWidth = -1.0f;
  float minHeight = -1.0f;
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
  float flexibleWidth = -1.0f;
  float flexibleHeight = -1.0f;

  void VisitFields(FieldVisitor& fields) override;
};

}  // namespace engine

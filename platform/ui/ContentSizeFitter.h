#pragma once

#include "platform/core/Component.h"
#include "platform/ui/UiEnums.h"

namespace engine {

// Sizes its own rectangle to its content along each fitted axis (the preferred or minimum size of its
// text, sprite or layout group), under its current anchors; the pivot stays put, so a counter whose
// pivot is at its left edge grows to the right.
class ContentSizeFitter final : public Component {
  ENGINE_COMPONENT(ContentSizeFitter)

  ContentFitMode horizontalFit = ContentFitMode::Unconstrained;
  ContentFitMode verticalFit = ContentFitMode::Unconstrained;

  void VisitFields(FieldVisitor& fields) override;
};

}  // namespace engine

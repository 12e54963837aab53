#pragma once

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiDrawList.h"

namespace engine {

class Canvas;
class TextMeasurer;
class Transform;

// Turns one laid-out root canvas into its draw list: every enabled graphic on an active object, in
// hierarchy order, each after the drop shadows of its object, with the canvas groups' alpha applied.
class UiDrawBuilder {
 public:
  explicit UiDrawBuilder(TextMeasurer& measurer) : _measurer(measurer) {}

  UiDrawList Build(Canvas& canvas);

 private:
  void Visit(Transform& transform, CanvasGroupState state, UiDrawList& list);

  TextMeasurer& _measurer;
};

}  // namespace engine

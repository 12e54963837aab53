#pragma once

namespace engine {
class RectTransform;
}

namespace Brenvik {

// Distances of a UI rectangle's edges from its parent's anchored edges; each returns its argument and
// leaves the offset's other coordinate as it was.
class QxRectTransformExtensions {
 public:
  // The lower-left offset's x.
  static engine::RectTransform& SetLeft(engine::RectTransform& rt, float left);
  // The upper-right offset's x, negated.
  static engine::RectTransform& SetRight(engine::RectTransform& rt, float right);
  // The upper-right offset's y, negated.
  static engine::RectTransform& SetTop(engine::RectTransform& rt, float top);
  // The lower-left offset's y.
  static engine::RectTransform& SetBottom(engine::RectTransform& rt, float bottom);
};

}  // namespace Brenvik

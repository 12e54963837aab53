#pragma once

namespace Brenvik {

// Closed-form easing formulas for t from 0 to 1. The in-out forms switch formula at t = 0.5, which
// already takes the second one.
class UtilsEase {
 public:
  static float InQuad(float t);
  static float OutQuad(float t);
  static float InOutQuad(float t);
  static float InCubic(float t);
  static float OutCubic(float t);
  static float InOutCubic(float t);
  static float InQuart(float t);
  static float OutQuart(float t);
  static float InOutQuart(float t);
  static float InQuint(float t);
  static float OutQuint(float t);
  static float InOutQuint(float t);
};

}  // namespace Brenvik

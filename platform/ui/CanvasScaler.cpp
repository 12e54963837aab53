/*
 * Computes the pixels per canvas unit for a screen size and keeps the last result with its inputs.
 * OnEnable hands the scaler to the canvas on its object, which then asks ScaleFactorFor.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace engine {

void CanvasScaler::VisitFields(FieldVisitor& fields) {
  fields("uiScaleMode", uiScaleMode)("scaleFactor", scaleFactor)("referenceResolution", referenceResolution)(
      "matchWidthOrHeight", matchWidthOrHeight);
}

float CanvasScaler::ScaleFactorFor(glm::ivec2 screenSize) const {
  // Every input to Compute has to be compared here, or a change to it would return a stale factor.
  if (_memo.screen == screenSize && _memo.mode == uiScaleMode && _memo.scaleFactor == scaleFactor &&
      _memo.reference == referenceResolution && _memo.match == matchWidthOrHeight)
    return _memo.result;
  _memo = {screenSize,          uiScaleMode,        scaleFactor,
           referenceResolution, matchWidthOrHeight, Compute(screenSize)};
  return _memo.result;
}

float CanvasScaler::Compute(glm::ivec2 screenSize) const {
  if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
  // Keeps zero and negative values out of the divisions and logarithms below.
  if (screenSize.x <= 0 || screenSize.y <= 0 || referenceResolution.x <= 0.0f ||
      referenceResolution.y <= 0.0f)
    return 1.0f;
  // Blending in log space keeps the result symmetric: a screen twice as wide and half as tall as the
  // reference scales by 1 at a weight of 0.5.
  const float logWidth = std::log2(static_cast<float>(screenSize.x) / referenceResolution.x);
  const float logHeight = std::log2(static_cast<float>(screenSize.y) / referenceResolution.y);
  const float weight = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // With a 1248 x 2688 reference, a 624 x 2688 screen gives logs of -1 and 0, so weight 0 yields
  // 0.5, weight 1 yields 1 and weight 0.5 about 0.71.
  return std::exp2(logWidth + (logHeight - logWidth) * weight);
}

void CanvasScaler::OnEnable() {
  if (Canvas* canvas = GetComponent<Canvas>()) canvas->SetScaler(this);
}

}  // namespace engine

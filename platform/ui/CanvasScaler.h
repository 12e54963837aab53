#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/UiEnums.h"

namespace engine {

// Sets the scale factor of the screen-space canvas on the same object. With ScaleWithScreenSize the
// layout is authored at `referenceResolution` and scaled by
//   2 ^ lerp(log2(screen.x / reference.x), log2(screen.y / reference.y), matchWidthOrHeight)
// so 0 keeps the width in proportion, 1 the height, and values between blend the two.
class CanvasScaler final : public Component {
  ENGINE_COMPONENT(CanvasScaler)

  CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1.0f;  // ConstantPixelSize only
  glm::vec2 referenceResolution{1248.0f, 2688.0f};
  float matchWidthOrHeight = 0.0f;  // 0..1

  void VisitFields(FieldVisitor& fields) override;

  float ScaleFactorFor(glm::ivec2 screenSize) const;

  void OnEnable() override;

 private:
  // Every rectangle's size reads the scale factor; the powers are worked out again only when an
  // input changes.
  struct Memo {
    glm::ivec2 screen{-1};
    CanvasScaleMode mode{};
    float scaleFactor = 0.0f;
    glm::vec2 reference{0.0f};
    float match = 0.0f;
    float result = 1.0f;
  };
  float Compute(glm::ivec2 screenSize) const;

  mutable Memo _memo;
};

}  // namespace engine

#pragma once

#include <glm/glm.hpp>

#include "platform/core/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class Slider;
class UiImage;

// Tweens of widget properties through the world's tween manager. Each tween belongs to the widget
// component it animates: it dies with it, and World::Tweens().Kill(widget) stops it.
class UiTweens {
 public:
  static TweenHandle Fill(UiImage& image, float fillAmount, float duration);
  static TweenHandle Color(Graphic& graphic, const glm::vec4& colour, float duration);
  // The graphic's colour alpha only.
  static TweenHandle Fade(Graphic& graphic, float alpha, float duration);
  static TweenHandle Fade(CanvasGroup& group, float alpha, float duration);
  static TweenHandle AnchorPos(RectTransform& rect, const glm::vec2& position, float duration);
  static TweenHandle AnchorPosX(RectTransform& rect, float x, float duration);
  static TweenHandle AnchorPosY(RectTransform& rect, float y, float duration);
  static TweenHandle AnchorMin(RectTransform& rect, const glm::vec2& anchor, float duration);
  static TweenHandle AnchorMax(RectTransform& rect, const glm::vec2& anchor, float duration);
  static TweenHandle SizeDelta(RectTransform& rect, const glm::vec2& size, float duration);
  // Through Slider::SetValue, so onValueChanged follows the tween.
  static TweenHandle Value(Slider& slider, float value, float duration);
};

}  // namespace engine

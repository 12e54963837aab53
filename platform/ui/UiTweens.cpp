/*
 * Starts animations of single widget properties. Each function passes the world's tween manager
 * the widget as owner, a getter for the current value, a setter for the values in between, the end
 * value and the duration, then returns the manager's handle. Some setters write a public field
 * directly, others go through the widget's own setter. Two tweens that write the same property
 * overwrite each other, so what each setter touches decides which can run together.
 */
#include "platform/ui/UiTweens.h"

#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"

namespace engine {

// The getters and setters reach the widget through a raw pointer: the tween is owned by that widget
// and is dropped, never run, once the widget is destroyed.

TweenHandle UiTweens::Fill(UiImage& image, float fillAmount, float duration) {
  // The lambdas outlive this call, so they capture a copy of the pointer.
  UiImage* target = &image;
  return image.GetWorld().Tweens().To<float>(
      image, [target] { return target->fillAmount; }, [target](const float& v) { target->fillAmount = v; },
      fillAmount, duration);
}

// Writes all four channels, alpha included, so it competes with a Fade running on the same
// graphic.
TweenHandle UiTweens::Color(Graphic& graphic, const glm::vec4& colour, float duration) {
  Graphic* target = &graphic;
  return graphic.GetWorld().Tweens().To<glm::vec4>(
      graphic, [target] { return target->color; }, [target](const glm::vec4& v) { target->color = v; },
      colour, duration);
}

// Red, green and blue are left as they are, so other code may change them while the fade runs.
TweenHandle UiTweens::Fade(Graphic& graphic, float alpha, float duration) {
  Graphic* target = &graphic;
  return graphic.GetWorld().Tweens().To<float>(
      graphic, [target] { return target->color.a; }, [target](const float& v) { target->color.a = v; }, alpha,
      duration);
}

// Changes the group's own alpha; the colours of the graphics below it are not written.
TweenHandle UiTweens::Fade(CanvasGroup& group, float alpha, float duration) {
  CanvasGroup* target = &group;
  return group.GetWorld().Tweens().To<float>(
      group, [target] { return target->alpha; }, [target](const float& v) { target->alpha = v; }, alpha,
      duration);
}

TweenHandle UiTweens::AnchorPos(RectTransform& rect, const glm::vec2& position, float duration) {
  RectTransform* target = &rect;
  return rect.GetWorld().Tweens().To<glm::vec2>(
      rect, [target] { return target->AnchoredPosition(); },
      [target](const glm::vec2& v) { target->SetAnchoredPosition(v); }, position, duration);
}

TweenHandle UiTweens::AnchorPosX(RectTransform& rect, float x, float duration) {
  RectTransform* target = &rect;
  return rect.GetWorld().Tweens().To<float>(
      rect, [target] { return target->AnchoredPosition().x; },
      [target](const float& v) {
        // Y is read again at each step, not stored at the start, so an AnchorPosY tween or a
        // direct change of y can run alongside without being undone.
        target->SetAnchoredPosition({v, target->AnchoredPosition().y});
      },
      x, duration);
}

TweenHandle UiTweens::AnchorPosY(RectTransform& rect, float y, float duration) {
  RectTransform* target = &rect;
  return rect.GetWorld().Tweens().To<float>(
      rect, [target] { return target->AnchoredPosition().y; },
      [target](const float& v) {
        // The mirror of AnchorPosX: x is taken fresh at each step, so the two axes can have
        // different durations.
        target->SetAnchoredPosition({target->AnchoredPosition().x, v});
      },
      y, duration);
}

TweenHandle UiTweens::AnchorMin(RectTransform& rect, const glm::vec2& anchor, float duration) {
  RectTransform* target = &rect;
  return rect.GetWorld().Tweens().To<glm::vec2>(
      rect, [target] { return target->AnchorMin(); },
      [target](const glm::vec2& v) { target->SetAnchorMin(v); }, anchor, duration);
}

TweenHandle UiTweens::AnchorMax(RectTransform& rect, const glm::vec2& anchor, float duration) {
  RectTransform* target = &rect;
  return rect.GetWorld().Tweens().To<glm::vec2>(
      rect, [target] { return target->AnchorMax(); },
      [target](const glm::vec2& v) { target->SetAnchorMax(v); }, anchor, duration);
}

TweenHandle UiTweens::SizeDelta(RectTransform& rect, const glm::vec2& size, float duration) {
  RectTransform* target = &rect;
  return rect.GetWorld().Tweens().To<glm::vec2>(
      rect, [target] { return target->SizeDelta(); },
      [target](const glm::vec2& v) { target->SetSizeDelta(v); }, size, duration);
}

// The getter reads the slider's value back, so the tween works with whatever SetValue has stored.
TweenHandle UiTweens::Value(Slider& slider, float value, float duration) {
  Slider* target = &slider;
  return slider.GetWorld().Tweens().To<float>(
      slider, [target] { return target->Value(); }, [target](const float& v) { target->SetValue(v); }, value,
      duration);
}

}  // namespace engine

/*
 * Empties an image's fill with one linear tween filed under that image, which lets a later call
 * find and kill it.
 */
#include "lab/Countdown.h"

#include "platform/core/Ease.h"
#include "platform/core/TweenManager.h"
#include "platform/core/World.h"
#include "platform/ui/UiImage.h"

namespace Brenvik {

engine::TweenHandle RunCountdown(engine::World& world, engine::UiImage& fill, float duration) {
  // Two live tweens would both write fillAmount.
  world.Tweens().Kill(fill);
  fill.fillAmount = 1.0f;
  return world.Tweens()
      .Float(fill, 1.0f, 0.0f, duration, [&fill](float amount) { fill.fillAmount = amount; })
      .SetEase(engine::Ease::Linear);
}

}  // namespace Brenvik

/*
 * Formats the counters' text and chains two scale tweens, the shrink being started by the
 * completion of the growth.
 */
#include "lab/CounterPulse.h"

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/TweenManager.h"
#include "platform/core/World.h"

namespace Brenvik {

namespace {

constexpr float kPulseScale = 1.5f;
constexpr float kPulseUp = 0.25f;
constexpr float kPulseDown = 0.5f;

}  // namespace

std::string CounterLabel(std::int32_t count) {
  return "x" + std::to_string(count);
}

void PulseCounter(engine::Transform& counter) {
  engine::TweenManager& tweens = counter.GetWorld().Tweens();
  tweens.Kill(counter);
  // The counter may be destroyed during the 0.25 s of growth, so the callback holds a Ref and
  // checks it before shrinking.
  engine::Ref<engine::Transform> target(&counter);
  tweens.Scale(counter, kPulseScale, kPulseUp).OnComplete([target] {
    if (target) target->GetWorld().Tweens().Scale(*target, 1.0f, kPulseDown);
  });
}

}  // namespace Brenvik

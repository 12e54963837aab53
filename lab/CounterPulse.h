#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace Brenvik {

// What the two HUD counters share: the "x5" label and the pulse that marks a change (scale to 1.5 in
// 0.25 s, back to 1 in 0.5 s), which replaces any tween the counter's transform was running.
std::string CounterLabel(std::int32_t count);
void PulseCounter(engine::Transform& counter);

}  // namespace Brenvik

#pragma once

#include "platform/core/Tween.h"

namespace engine {
class UiImage;
class World;
}  // namespace engine

namespace Brenvik {

// Runs a clock's fill from full to empty over `duration` seconds, linearly, replacing any countdown
// already running on it. The rooms and the HUD bed entries both show one.
engine::TweenHandle RunCountdown(engine::World& world, engine::UiImage& fill, float duration);

}  // namespace Brenvik

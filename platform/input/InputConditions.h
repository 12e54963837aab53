#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

// What a run must share with the run that recorded its input for a replay to reproduce it.
struct InputConditions {
  glm::ivec2 screenSize{0};
  std::uint64_t seed = 0;
  float fixedDelta = 0.0f;  // the fixed frame time, in seconds, the run steps with
  bool operator==(const InputConditions&) const = default;
};

}  // namespace engine

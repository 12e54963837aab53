#pragma once

#include <glm/vec3.hpp>

namespace engine {

// Where the ears are, in game coordinates (Y up, +Z forward, +X right).
struct AudioListenerPose {
  glm::vec3 position{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
};

}  // namespace engine

#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace Brenvik::Toolvane {

// How one effect is played; every PlayEffect overload fills one of these for the core routine.
struct SoundEffectSetup {
  // Re-trigger guard in seconds of game time.
  float delta = 0.03f;
  // Appended to the effect name to form the element key, so callers can keep separate players.
  std::string key;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  // For 3D sound: the player is attached to this object. Raw because it is used within the call only.
  engine::GameObject* spacialParent = nullptr;
  float spacialMaxDistance = 10.0f;
};

}  // namespace Brenvik::Toolvane

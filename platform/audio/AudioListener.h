#pragma once

#include "platform/core/Component.h"

namespace engine {

class AudioSystem;

// Marks the object the world is heard from, usually the camera. The AudioSystem places the ears at this
// object's world position, facing its forward axis, every frame. Only one listener counts: the first one
// enabled on an active object; the system warns once when several are.
class AudioListener final : public Component {
  ENGINE_COMPONENT(AudioListener)

  void OnEnable() override;
  void OnDisable() override;

 private:
  // Not owned; see AudioSource for why the system outlives its listeners.
  AudioSystem* _system = nullptr;
};

}  // namespace engine

#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace Brenvik::Toolvane {

// The sound catalogues: every clip under "Sounds/Effects" and "Sounds/Musics", by asset name, loaded
// once when the component is created.
class SoundResourcesManager final : public engine::Component {
  ENGINE_COMPONENT(SoundResourcesManager)

  static constexpr const char* EFFECTS_PATH = "Sounds/Effects";
  static constexpr const char* MUSICS_PATH = "Sounds/Musics";

  void Awake() override;

  std::map<std::string, std::shared_ptr<engine::AudioClip>> effects;
  std::map<std::string, std::shared_ptr<engine::AudioClip>> musics;
};

}  // namespace Brenvik::Toolvane

/*
 * Finds parameters, states and clips in a controller by linear search, and builds controllers from
 * JSON through ControllerParser. A miss comes back as -1 or null, which callers test before they
 * index.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/anim/ControllerParser.h"
#include "platform/core/Log.h"

namespace engine {

// The first match wins, and its index also addresses the value list of each animator.
int AnimatorController::FindParameter(std::string_view parameter) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == parameter) return static_cast<int>(i);
  return -1;
}

// A layer out of range gives the same -1 as an unknown name.
int AnimatorController::FindState(int layer, std::string_view state) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  const auto& states = layers[static_cast<std::size_t>(layer)].states;
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state) return static_cast<int>(i);
  return -1;
}

// Null for a state without a clip, whose index is -1.
const AnimationClip* AnimatorController::ClipOf(const AnimatorState& state) const {
  if (state.clip < 0 || state.clip >= static_cast<int>(clips.size())) return nullptr;
  return &clips[static_cast<std::size_t>(state.clip)];
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::ordered_json& json,
                                                                 std::string origin) {
  try {
    return ControllerParser(origin).Parse(json);
  } catch (const nlohmann::json::exception& error) {
    // The parser checks every type it reads; this is the net for what it missed.
    LogError(origin + ": unreadable controller: " + error.what());
    return nullptr;
  }
}

}  // namespace engine

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationClip.h"

namespace engine {

enum class ParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Bool;
  float defaultValue = 0.0f;  // bools and triggers: 0 or 1
};

enum class ConditionMode {
  If,     // bool true, or trigger set
  IfNot,  // bool false
  Greater,
  Less,
  Equals,
  NotEqual,
};

struct TransitionCondition {
  int parameter = 0;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0f;
};

// A way from one state (or from any state) to another. It is taken when every condition holds and,
// with an exit time, once the source state's normalised time has reached it: each loop of a looping
// state at the fraction given (below 1), or from that point on otherwise.
struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;
  int to = 0;
  std::vector<TransitionCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;
  float duration = 0.0f;  // seconds of cross-fade
  // For transitions from any state: whether the target state may restart itself.
  bool canTransitionToSelf = true;
};

struct AnimatorState {
  std::string name;
  int clip = -1;  // none: the state holds the rest pose
  float speed = 1.0f;
  bool loop = false;
};

// One state machine of the controller. Later layers override the channels they drive.
struct AnimatorLayer {
  std::string name;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // those from any state first, then in file order
  int defaultState = 0;
  std::vector<int> channels;  // every channel that some clip of this layer drives
};

// One animated value: a property of the part found at `parts[part]` under the animator's object.
struct PoseChannel {
  int part = 0;
  PoseProperty property = PoseProperty::Position;
};

// The content asset an Animator plays (".controller" files): parameters, clips, and the layers of
// states and transitions between them. Shared, read-only, by every animator that names it.
struct AnimatorController {
  static constexpr std::string_view kAssetTypeName = "AnimatorController";
  std::string path;
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimationClip> clips;
  std::vector<AnimatorLayer> layers;
  std::vector<std::string> parts;  // "/"-separated paths below the animator's object; "" is the object
  std::vector<PoseChannel> channels;

  int FindParameter(std::string_view parameter) const;
  int FindState(int layer, std::string_view state) const;
  const AnimationClip* ClipOf(const AnimatorState& state) const;

  // Builds a controller from its content form; `origin` names the file in error lines. Broken entries
  // are logged and left out; nullptr when nothing playable remains.
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::ordered_json& json, std::string origin);
};

}  // namespace engine

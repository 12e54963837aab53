#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimatorController.h"

namespace engine {

// Reads the content form of an AnimatorController. Each broken entry is logged with the file and the
// place ("Controllers/Door.controller: transition 2: unknown state \"Shut\"") and left out, so the rest
// of the controller still plays.
//
//   {
//     "parameters": {"Walk": "bool", "Die": "trigger", "Speed": {"type": "float", "default": 1}},
//     "clips": {
//       "Walk": {"loop": true, "length": 0.8, "interpolation": "smooth",
//                "parts": {"Body": {"relative": true, "position": [[0, [0, 0, 0]], [0.4, [0, 0.1, 0]],
//                                                                  [0.8, [0, 0, 0]]]},
//                          "Body/LegL": {"rotation": {"interpolation": "linear",
//                                                     "keys": [[0, [30, 0, 0]], [0.4, [-30, 0, 0]]]}}},
//                "events": [{"time": 0.4, "function": "footStep"}]}
//     },
//     "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Walk", "clip": "Walk", "speed": 1.2}],
//     "defaultState": "Idle",
//     "transitions": [
//       {"from": "Idle", "to": "Walk", "conditions": ["Walk"], "duration": 0.15},
//       {"from": "Any State", "to": "Die", "conditions": ["Die"], "canTransitionToSelf": false},
//       {"from": "Prick", "to": "Idle", "exitTime": 1, "duration": 0.1}
//     ]
//   }
//
// - parameters: name to "bool" | "trigger" | "float" | "int", or {"type", "default"}.
// - clips: name to {loop (false), length (seconds; default the last key or event), interpolation
//   ("linear", "smooth", "step"; per curve too), parts, events}. A part path is "/"-separated below the
//   animator's object ("" is the object itself) and has position / rotation (Euler degrees) / scale
//   curves: [[time, [x, y, z] or one number], ...] or {"interpolation", "keys"}; "relative": true makes
//   them offsets from the part's rest pose (added, turned from, multiplied).
// - states: {name, clip (a clip's name, or a clip object of its own), speed (1), loop (the clip's)}.
// - transitions: from (a state, a list of states, or "Any State"), to, conditions (all must hold:
//   "Name" is a true bool or a set trigger, "!Name" a false bool, {"parameter": "Speed", "greater": 0.5}
//   with greater / less for numbers and equals / notEquals for ints), exitTime (normalised; needed
//   when there are no conditions), duration (cross-fade seconds, 0), canTransitionToSelf (true; for
//   "Any State" transitions).
// - "layers": [{"name", "states", "transitions", "defaultState"}, ...] instead of the top-level states
//   gives several state machines over the same parameters; later layers override the parts they drive.
class ControllerParser {
 public:
  using Json = nlohmann::ordered_json;

  explicit ControllerParser(std::string origin) : _origin(std::move(origin)) {}

  std::shared_ptr<AnimatorController> Parse(const Json& root);

 private:
  void Error(std::string_view where, std::string_view message) const;
  bool Flag(const Json& node, const char* key, bool fallback, const std::string& where) const;
  void ParseParameters(const Json& node);
  void ParseClips(const Json& node);
  bool ParseClip(const Json& node, const std::string& where, AnimationClip& clip);
  void ParseParts(const Json& node, const std::string& where, Interpolation interpolation,
                  AnimationClip& clip);
  bool ParseCurve(const Json& node, const std::string& where, Interpolation interpolation,
                  AnimationCurve& curve);
  void ParseEvents(const Json& node, const std::string& where, AnimationClip& clip);
  void ParseLayer(const Json& node, const std::string& where, AnimatorLayer& layer);
  bool ParseState(const Json& node, const std::string& where, AnimatorState& state);
  void ParseTransition(const Json& node, const std::string& where, AnimatorLayer& layer);
  bool ParseCondition(const Json& node, const std::string& where, TransitionCondition& condition);
  int StateIndex(const AnimatorLayer& layer, const Json& name, const std::string& where) const;
  int Channel(const std::string& part, PoseProperty property);
  void CollectLayerChannels(AnimatorLayer& layer) const;

  std::string _origin;
  std::shared_ptr<AnimatorController> _controller;
};

}  // namespace engine

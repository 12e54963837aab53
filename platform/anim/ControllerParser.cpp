/*
 * Turns the JSON form of a controller into an AnimatorController, logging broken entries and
 * mostly carrying on without them. Parse reads parameters, then clips, then layers, because
 * transition conditions look parameters up by name and states do the same with clips. Reading a
 * curve also registers its part and property through Channel, so the parts and channels lists grow
 * along the way. Entries are referred to by index, which stays valid because these lists are only
 * appended to. The controller being built is held in _controller until Parse hands it to the
 * caller.
 */
#include "platform/anim/ControllerParser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "platform/core/Fields.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

using Json = ControllerParser::Json;

// The position found here is cast to ParameterType, so the order must follow that enum.
constexpr std::array<std::string_view, 4> kParameterTypes = {"float", "int", "bool", "trigger"};
// Cast to Interpolation in the same way; the order must match its enumerators.
constexpr std::array<std::string_view, 3> kInterpolations = {"linear", "smooth", "step"};
constexpr std::array<std::pair<std::string_view, PoseProperty>, 3> kProperties = {
    {{"position", PoseProperty::Position},
     {"rotation", PoseProperty::Rotation},
     {"scale", PoseProperty::Scale}}};
constexpr std::array<std::pair<std::string_view, ConditionMode>, 4> kComparisons = {
    {{"greater", ConditionMode::Greater},
     {"less", ConditionMode::Less},
     {"equals", ConditionMode::Equals},
     {"notEquals", ConditionMode::NotEqual}}};

template <std::size_t N>
int IndexOf(const std::array<std::string_view, N>& names, const Json& value) {
  // Asking a non-string for a string would throw, so it counts as not found instead.
  if (!value.is_string()) return -1;
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == value.get<std::string>()) return static_cast<int>(i);
  return -1;
}

// ParseTransition tests for these two spellings before it looks up states, so a state with such a
// name cannot be given as a source.
bool IsAnyState(const Json& name) {
  return name.is_string() && (name.get<std::string>() == "Any State" || name.get<std::string>() == "*");
}

// A number as a float; nothing for anything else, and for numbers beyond a float's range (converting
// those would be undefined behaviour).
std::optional<float> AsFloat(const Json& value) {
  // JSON true and false are not numbers here and are rejected as well.
  if (!value.is_number() || !engine::detail::NumberFits<float>(value)) return std::nullopt;
  return value.get<float>();
}

// A number, or nothing when the key is absent; `bad` is set when it is present but not a float.
std::optional<float> Number(const Json& node, const char* key, bool& bad) {
  auto it = node.find(key);
  if (it == node.end()) return std::nullopt;
  const std::optional<float> number = AsFloat(*it);
  // The flag is set but never cleared, so a caller can pass it to several calls and test it once.
  if (!number) bad = true;
  return number;
}

// A member of an object, or null when absent (or when `node` is no object).
const Json& Member(const Json& node, const char* key) {
  // A static value, so that the reference returned for a missing member stays valid. Callers
  // therefore see an absent key and an explicit null alike.
  static const Json kNull;
  if (!node.is_object()) return kNull;
  auto it = node.find(key);
  return it == node.end() ? kNull : *it;
}

// [x, y, z], or one number for all three axes.
bool ReadVector(const Json& value, glm::vec3& out) {
  // The short form 2 gives (2, 2, 2), which suits uniform scales.
  if (const std::optional<float> all = AsFloat(value)) {
    out = glm::vec3(*all);
    return true;
  }
  if (!value.is_array() || value.size() != 3) return false;
  for (int i = 0; i < 3; ++i) {
    const std::optional<float> axis = AsFloat(value[i]);
    // Earlier axes may already be written to `out` by now, so its content means nothing after a
    // failure.
    if (!axis) return false;
    out[i] = *axis;
  }
  return true;
}

// {"time": t, "value": v} or [t, v].
bool ReadKey(const Json& node, Keyframe& key) {
  const Json* time = nullptr;
  const Json* value = nullptr;
  // Size and keys are checked before the lookups, because indexing a const JSON value with an
  // absent key or position is undefined.
  if (node.is_array() && node.size() == 2) {
    time = &node[0];
    value = &node[1];
  } else if (node.is_object() && node.contains("time") && node.contains("value")) {
    time = &node["time"];
    value = &node["value"];
  }
  // Both pointers are set together, so testing `time` covers `value` too.
  if (!time || !AsFloat(*time) || !ReadVector(*value, key.value)) return false;
  key.time = *AsFloat(*time);
  return std::isfinite(key.time) && key.time >= 0.0f;
}

}  // namespace

// An empty `where` leaves out its separator, so top-level errors read "origin: message".
void ControllerParser::Error(std::string_view where, std::string_view message) const {
  LogError(_origin + ": " + std::string(where) + (where.empty() ? "" : ": ") + std::string(message));
}

std::shared_ptr<AnimatorController> ControllerParser::Parse(const Json& root) {
  if (!root.is_object()) {
    Error("", "a controller must be a JSON object");
    return nullptr;
  }
  _controller = std::make_shared<AnimatorController>();
  if (auto parameters = root.find("parameters"); parameters != root.end()) ParseParameters(*parameters);
  if (auto clips = root.find("clips"); clips != root.end()) ParseClips(*clips);
  if (auto layers = root.find("layers"); layers != root.end()) {
    if (!layers->is_array()) {
      Error("", "\"layers\" must be an array");
    } else {
      for (std::size_t i = 0; i < layers->size(); ++i) {
        AnimatorLayer layer;
        // Member copes with an entry that is no object; it gets a fallback name here and
        // ParseLayer then reports it.
        const Json& name = Member((*layers)[i], "name");
        layer.name = name.is_string() ? name.get<std::string>() : "Layer " + std::to_string(i);
        ParseLayer((*layers)[i], "layer '" + layer.name + "'", layer);
        // A layer without usable states is dropped and later ones move up: if entry 0 fails, entry
        // 1 becomes layer 0, yet its fallback name is still "Layer 1".
        if (!layer.states.empty()) _controller->layers.push_back(std::move(layer));
      }
    }
  } else {
    // Without "layers", the root object itself is read as the single layer, with its states and
    // transitions at the top level.
    AnimatorLayer layer;
    layer.name = "Base";
    ParseLayer(root, "", layer);
    if (!layer.states.empty()) _controller->layers.push_back(std::move(layer));
  }
  if (_controller->layers.empty()) {
    Error("", "the controller has no states");
    return nullptr;
  }
  // Runs after the layers are read, when clips written inside states are in the list too.
  for (AnimatorLayer& layer : _controller->layers) CollectLayerChannels(layer);
  // Moving the member out leaves the parser without a share in the result.
  return std::move(_controller);
}

// A value of the wrong type is logged and replaced by the fallback; the entry that contains it is
// kept.
bool ControllerParser::Flag(const Json& node, const char* key, bool fallback,
                            const std::string& where) const {
  const Json& value = Member(node, key);
  if (value.is_null()) return fallback;
  if (value.is_boolean()) return value.get<bool>();
  Error(where, "\"" + std::string(key) + "\" must be true or false");
  return fallback;
}

void ControllerParser::ParseParameters(const Json& node) {
  if (!node.is_object()) return Error("", "\"parameters\" must be an object of name: type");
  for (const auto& [name, entry] : node.items()) {
    const std::string where = "parameter '" + name + "'";
    // Two forms are accepted: "Speed": "float", or an object such as {"type": "float", "default":
    // 1}.
    const Json& typeName = entry.is_object() ? Member(entry, "type") : entry;
    const int type = IndexOf(kParameterTypes, typeName);
    if (type < 0) {
      Error(where, "type must be one of float, int, bool, trigger");
      // The parameter is left out, so a condition that names it will be reported as unknown and
      // its transition dropped.
      continue;
    }
    AnimatorParameter parameter{name, static_cast<ParameterType>(type), 0.0f};
    if (entry.is_object() && entry.contains("default")) {
      const Json& value = entry["default"];
      if (value.is_boolean()) {
        parameter.defaultValue = value.get<bool>() ? 1.0f : 0.0f;
      } else if (const std::optional<float> number = AsFloat(value)) {
        parameter.defaultValue = *number;
      } else {
        // The parameter itself survives a bad default and starts at 0.
        Error(where, "\"default\" must be a number within float range or true/false");
      }
      // Values are stored as floats whatever their type, so the default is brought into the form
      // its type expects: 2.6 becomes 3 for an int, and any non-zero number becomes 1 for a bool
      // or trigger.
      if (parameter.type == ParameterType::Int) parameter.defaultValue = std::round(parameter.defaultValue);
      if (parameter.type == ParameterType::Bool || parameter.type == ParameterType::Trigger)
        parameter.defaultValue = parameter.defaultValue != 0.0f ? 1.0f : 0.0f;
    }
    _controller->parameters.push_back(std::move(parameter));
  }
}

void ControllerParser::ParseClips(const Json& node) {
  if (!node.is_object()) return Error("", "\"clips\" must be an object of name: clip");
  for (const auto& [name, entry] : node.items()) {
    AnimationClip clip;
    clip.name = name;
    // ParseClip refuses only an entry that is not an object. A clip that lost its curves to errors
    // stays, so states naming it still find it.
    if (ParseClip(entry, "clip '" + name + "'", clip)) _controller->clips.push_back(std::move(clip));
  }
}

bool ControllerParser::ParseClip(const Json& node, const std::string& where, AnimationClip& clip) {
  if (!node.is_object()) {
    Error(where, "a clip must be an object");
    return false;
  }
  clip.loop = Flag(node, "loop", false, where);
  // The clip's setting is the default for its curves, so it has to be known before ParseParts
  // runs.
  Interpolation interpolation = Interpolation::Linear;
  if (auto it = node.find("interpolation"); it != node.end()) {
    const int index = IndexOf(kInterpolations, *it);
    if (index < 0) Error(where, "\"interpolation\" must be linear, smooth or step");
    interpolation = index < 0 ? Interpolation::Linear : static_cast<Interpolation>(index);
  }
  if (auto parts = node.find("parts"); parts != node.end()) ParseParts(*parts, where, interpolation, clip);
  if (auto events = node.find("events"); events != node.end()) ParseEvents(*events, where, clip);
  // The default length reaches the latest key or event: keys up to 1.2 s and an event at 1.5 s
  // give 1.5. Keys are already sorted, so the last one of each curve is its latest.
  float last = 0.0f;
  for (const ClipCurve& curve : clip.curves)
    if (!curve.curve.keys.empty()) last = std::max(last, curve.curve.keys.back().time);
  for (const AnimationEvent& event : clip.events) last = std::max(last, event.time);
  bool bad = false;
  // A given length wins even if it differs from the computed one; with 2 s and a last key at 1.5
  // s, that key holds for the remaining 0.5 s.
  clip.length = Number(node, "length", bad).value_or(last);
  if (bad || clip.length < 0.0f || !std::isfinite(clip.length)) {
    Error(where, "\"length\" must be a number of seconds, 0 or more");
    clip.length = last;
  }
  return true;
}

void ControllerParser::ParseParts(const Json& node, const std::string& where, Interpolation interpolation,
                                  AnimationClip& clip) {
  if (!node.is_object()) return Error(where, "\"parts\" must be an object of part path: curves");
  for (const auto& [path, entry] : node.items()) {
    const std::string here = where + ": part '" + path + "'";
    if (!entry.is_object()) {
      Error(here, "expected an object with position, rotation or scale");
      continue;
    }
    const bool relative = Flag(entry, "relative", false, here);
    // Walks the known properties rather than the entry's keys, so other keys are passed over
    // without an error.
    for (const auto& [key, property] : kProperties) {
      auto it = entry.find(std::string(key));
      if (it == entry.end()) continue;
      // The values fill ClipCurve's fields in declaration order; the curve starts empty and
      // ParseCurve fills it.
      ClipCurve curve{Channel(path, property), property, relative, {}};
      if (ParseCurve(*it, here + " " + std::string(key), interpolation, curve.curve))
        clip.curves.push_back(std::move(curve));
    }
  }
}

bool ControllerParser::ParseCurve(const Json& node, const std::string& where, Interpolation interpolation,
                                  AnimationCurve& curve) {
  // A curve is either the bare list of keys or an object with "keys" and, optionally, its own
  // "interpolation". Both end up in this pointer.
  const Json* keys = &node;
  curve.interpolation = interpolation;
  if (node.is_object()) {
    if (auto it = node.find("interpolation"); it != node.end()) {
      const int index = IndexOf(kInterpolations, *it);
      if (index < 0) Error(where, "\"interpolation\" must be linear, smooth or step");
      // An unknown word leaves the clip's setting in place.
      if (index >= 0) curve.interpolation = static_cast<Interpolation>(index);
    }
    keys = node.contains("keys") ? &node["keys"] : nullptr;
  }
  // Missing keys arrive here as null. An empty list is refused too, so an accepted curve has at
  // least one key.
  if (!keys || !keys->is_array() || keys->empty()) {
    Error(where, "expected keys: [[time, [x, y, z]], ...]");
    return false;
  }
  for (const Json& entry : *keys) {
    Keyframe key;
    if (!ReadKey(entry, key)) {
      Error(where, "bad key " + entry.dump() + " (use [time, [x, y, z]] with time >= 0)");
      // One bad key rejects the whole curve, while the clip's other curves are kept.
      return false;
    }
    curve.keys.push_back(key);
  }
  // Keys may be written in any order. The stable sort leaves keys with equal times in file order,
  // and ParseClip relies on the sorting to find the latest key.
  std::stable_sort(curve.keys.begin(), curve.keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  return true;
}

void ControllerParser::ParseEvents(const Json& node, const std::string& where, AnimationClip& clip) {
  if (!node.is_array()) return Error(where, "\"events\" must be an array");
  for (const Json& entry : node) {
    bool bad = !entry.is_object();
    // An absent time returns nothing without setting `bad`, which is why `time` is tested
    // separately below.
    const std::optional<float> time = bad ? std::nullopt : Number(entry, "time", bad);
    const Json& function = Member(entry, "function");
    if (bad || !time || *time < 0.0f || !function.is_string() || function.get<std::string>().empty()) {
      Error(where, "bad event " + entry.dump() + " (use {\"time\": seconds, \"function\": name})");
      // Unlike a bad key, a bad event costs only itself.
      continue;
    }
    clip.events.push_back({*time, function.get<std::string>()});
  }
  // Events at the same time keep their file order.
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

void ControllerParser::ParseLayer(const Json& node, const std::string& where, AnimatorLayer& layer) {
  const std::string prefix = where.empty() ? "" : where + ": ";
  // On a value that is not an object, find returns end(), so it may come before the object test.
  auto states = node.find("states");
  if (!node.is_object() || states == node.end() || !states->is_array()) {
    Error(where, "expected \"states\": [...]");
    return;
  }
  for (std::size_t i = 0; i < states->size(); ++i) {
    AnimatorState state;
    if (ParseState((*states)[i], prefix + "state " + std::to_string(i), state)) {
      // Transitions refer to states by name, so names must be unique within a layer; the first
      // state with a name wins.
      if (std::any_of(layer.states.begin(), layer.states.end(),
                      [&](const AnimatorState& other) { return other.name == state.name; })) {
        Error(prefix + "state '" + state.name + "'", "the name is used twice");
        continue;
      }
      // A state's index is its place among the accepted ones: if entry 1 is broken, entry 2
      // becomes state 1.
      layer.states.push_back(std::move(state));
    }
  }
  // Parse drops a layer left without states, so there is nothing for the rest to refer to.
  if (layer.states.empty()) return;
  // Looked up after the states are read, since a name can only be found once its state is in the
  // list. An unknown name is logged and the first state is used.
  if (auto initial = node.find("defaultState"); initial != node.end()) {
    const int index = StateIndex(layer, *initial, prefix + "defaultState");
    layer.defaultState = index < 0 ? 0 : index;
  }
  if (auto transitions = node.find("transitions"); transitions != node.end()) {
    if (!transitions->is_array()) return Error(where, "\"transitions\" must be an array");
    for (std::size_t i = 0; i < transitions->size(); ++i)
      ParseTransition((*transitions)[i], prefix + "transition " + std::to_string(i), layer);
  }
  // Transitions from any state are looked at before those of the current state.
  std::stable_partition(layer.transitions.begin(), layer.transitions.end(),
                        [](const AnimatorTransition& t) { return t.from == AnimatorTransition::kAnyState; });
}

bool ControllerParser::ParseState(const Json& node, const std::string& where, AnimatorState& state) {
  if (!node.is_object() || !node.contains("name") || !node["name"].is_string()) {
    Error(where, "a state needs a \"name\"");
    return false;
  }
  state.name = node["name"].get<std::string>();
  const std::string here = "state '" + state.name + "'";
  if (auto clip = node.find("clip"); clip != node.end()) {
    if (clip->is_object()) {
      // A clip written inside its state, for motions no other state shares.
      AnimationClip inline_clip;
      // Inline clips join the shared list after the top-level ones, so a name search meets a
      // top-level clip of the same name first.
      inline_clip.name = state.name;
      if (ParseClip(*clip, here + ": clip", inline_clip)) {
        _controller->clips.push_back(std::move(inline_clip));
        state.clip = static_cast<int>(_controller->clips.size()) - 1;
      }
    } else {
      const auto& clips = _controller->clips;
      auto found = std::find_if(clips.begin(), clips.end(), [&](const AnimationClip& c) {
        return clip->is_string() && c.name == clip->get<std::string>();
      });
      if (found == clips.end()) {
        // The state is kept with clip -1 and holds the rest pose.
        Error(here, "unknown clip " + clip->dump());
      } else {
        state.clip = static_cast<int>(found - clips.begin());
      }
    }
  }
  // Taken only after the push_back above, which can move the clips in memory.
  const AnimationClip* clip =
      state.clip >= 0 ? &_controller->clips[static_cast<std::size_t>(state.clip)] : nullptr;
  // The state's own "loop" wins; otherwise the clip decides, and without a clip it is false.
  state.loop = Flag(node, "loop", clip ? clip->loop : false, here);
  bool bad = false;
  state.speed = Number(node, "speed", bad).value_or(1.0f);
  if (bad || state.speed < 0.0f) {
    Error(here, "\"speed\" must be a number, 0 or more");
    state.speed = 1.0f;
  }
  return true;
}

// Logs the failure itself, so callers only have to handle the -1.
int ControllerParser::StateIndex(const AnimatorLayer& layer, const Json& name,
                                 const std::string& where) const {
  for (std::size_t i = 0; i < layer.states.size(); ++i)
    if (name.is_string() && layer.states[i].name == name.get<std::string>()) return static_cast<int>(i);
  Error(where, "unknown state " + name.dump());
  return -1;
}

void ControllerParser::ParseTransition(const Json& node, const std::string& where, AnimatorLayer& layer) {
  if (!node.is_object() || !node.contains("from") || !node.contains("to")) {
    return Error(where, "a transition needs \"from\" and \"to\"");
  }
  AnimatorTransition transition;
  transition.to = StateIndex(layer, node["to"], where);
  if (transition.to < 0) return;
  bool bad = false;
  if (auto exitTime = Number(node, "exitTime", bad)) {
    // Set only for a usable number. A malformed exit time counts as none, and the transition is
    // then refused below if it has no conditions either.
    transition.hasExitTime = true;
    transition.exitTime = std::max(0.0f, *exitTime);
  }
  // Without a duration the transition has no cross-fade; negative values count as 0.
  transition.duration = std::max(0.0f, Number(node, "duration", bad).value_or(0.0f));
  if (bad) Error(where, "\"exitTime\" and \"duration\" must be numbers");
  transition.canTransitionToSelf = Flag(node, "canTransitionToSelf", true, where);
  if (auto conditions = node.find("conditions"); conditions != node.end()) {
    if (!conditions->is_array()) return Error(where, "\"conditions\" must be an array");
    for (const Json& entry : *conditions) {
      TransitionCondition condition;
      // One bad condition drops the whole transition, because with one condition fewer it would be
      // taken in more situations than written.
      if (!ParseCondition(entry, where, condition)) return;
      transition.conditions.push_back(condition);
    }
  }
  // With neither, nothing would hold it back and it could be taken as soon as its source state is
  // entered.
  if (!transition.hasExitTime && transition.conditions.empty())
    return Error(where, "a transition needs conditions or an exit time");
  // "from" is a state, "Any State", or a list of states sharing one transition.
  const Json& from = node["from"];
  // A single source is wrapped in an array, so "Idle" and ["Idle"] go through the same loop.
  const Json sources = from.is_array() ? from : Json::array({from});
  for (const Json& source : sources) {
    // Any-state must be recognised first: kAnyState is -1, the same number StateIndex returns for
    // an unknown name, and only the latter may be skipped.
    if (IsAnyState(source)) {
      transition.from = AnimatorTransition::kAnyState;
    } else if ((transition.from = StateIndex(layer, source, where)) < 0) {
      continue;
    }
    // Pushes a copy per source, so ["Idle", "Walk"] gives two transitions that differ only in
    // `from`. An unknown source does not stop the others.
    layer.transitions.push_back(transition);
  }
}

bool ControllerParser::ParseCondition(const Json& node, const std::string& where,
                                      TransitionCondition& condition) {
  std::string name;
  if (node.is_string()) {
    // "Walk": bool true or trigger set; "!Walk": bool false.
    name = node.get<std::string>();
    condition.mode = ConditionMode::If;
    if (!name.empty() && name.front() == '!') {
      name.erase(0, 1);
      condition.mode = ConditionMode::IfNot;
    }
  } else if (node.is_object() && node.contains("parameter") && node["parameter"].is_string()) {
    name = node["parameter"].get<std::string>();
    // An object without a comparison means the same as the bare name.
    condition.mode = ConditionMode::If;
    for (const auto& [key, mode] : kComparisons) {
      auto it = node.find(std::string(key));
      if (it == node.end()) continue;
      // Only "equals" takes a boolean: {"parameter": "Walk", "equals": false} means the same as
      // "!Walk".
      if (it->is_boolean() && mode == ConditionMode::Equals) {
        condition.mode = it->get<bool>() ? ConditionMode::If : ConditionMode::IfNot;
      } else if (const std::optional<float> number = AsFloat(*it)) {
        condition.mode = mode;
        condition.threshold = *number;
      } else {
        Error(where, "condition " + node.dump() + ": \"" + std::string(key) + "\" needs a number");
        return false;
      }
    }
  } else {
    Error(where, "bad condition " + node.dump() + " (use \"Name\", \"!Name\" or {\"parameter\": ...})");
    return false;
  }
  condition.parameter = _controller->FindParameter(name);
  if (condition.parameter < 0) {
    Error(where, "unknown parameter '" + name + "'");
    return false;
  }
  const ParameterType type = _controller->parameters[static_cast<std::size_t>(condition.parameter)].type;
  const bool numeric = type == ParameterType::Float || type == ParameterType::Int;
  const bool compares = condition.mode != ConditionMode::If && condition.mode != ConditionMode::IfNot;
  // What remains allowed: greater and less for floats, all four comparisons for ints, set or not
  // set for bools, and only set for triggers. Equality is refused on floats, where computed values
  // seldom match exactly: "equals": 1 fits an int but not a float.
  if ((compares && !numeric) || (!compares && numeric) ||
      (type == ParameterType::Trigger && condition.mode == ConditionMode::IfNot) ||
      (type == ParameterType::Float &&
       (condition.mode == ConditionMode::Equals || condition.mode == ConditionMode::NotEqual))) {
    Error(where, "condition " + node.dump() + " does not fit the " +
                     std::string(kParameterTypes[static_cast<std::size_t>(type)]) + " parameter '" + name +
                     "'");
    return false;
  }
  return true;
}

// Finds or adds the channel for a part and property, so clips that drive the same value share one
// index. Starting empty, "Arm" rotation gives part 0 and channel 0, and "Arm" position then gives
// part 0 and channel 1.
int ControllerParser::Channel(const std::string& part, PoseProperty property) {
  auto& parts = _controller->parts;
  auto found = std::find(parts.begin(), parts.end(), part);
  // For a new part this equals the current size, which is the index push_back is about to fill. It
  // is computed first because push_back may invalidate `found`.
  const int partIndex = static_cast<int>(found - parts.begin());
  if (found == parts.end()) parts.push_back(part);
  auto& channels = _controller->channels;
  for (std::size_t i = 0; i < channels.size(); ++i)
    if (channels[i].part == partIndex && channels[i].property == property) return static_cast<int>(i);
  channels.push_back({partIndex, property});
  return static_cast<int>(channels.size()) - 1;
}

void ControllerParser::CollectLayerChannels(AnimatorLayer& layer) const {
  for (const AnimatorState& state : layer.states)
    if (const AnimationClip* clip = _controller->ClipOf(state))
      for (const ClipCurve& curve : clip->curves) layer.channels.push_back(curve.channel);
  // States often share channels, and unique removes only neighbouring duplicates, hence the sort:
  // 2, 0, 2 becomes 0, 2, 2 and then 0, 2.
  std::sort(layer.channels.begin(), layer.channels.end());
  layer.channels.erase(std::unique(layer.channels.begin(), layer.channels.end()), layer.channels.end());
}

}  // namespace engine

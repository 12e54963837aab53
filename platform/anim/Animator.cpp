/*
 * Each frame, Update hands its time step to Advance, which moves the layers' clocks, writes the
 * blended pose to the parts and then raises the events that came due. Bind ties the animator to a
 * controller and rebuilds the parameter values, parts, rest pose and layers together, since they
 * are indexed by that controller's lists. Parameter access, Play, CrossFade and Advance call Bind
 * before touching those lists. The const queries do not bind and return empty or zero results for
 * a layer that does not exist.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace engine {
namespace {

// Indexed by the numeric value of ParameterType, so the order must match the enumerators.
constexpr std::string_view kTypeNames[] = {"float", "int", "bool", "trigger"};

std::string_view ParameterTypeName(ParameterType type) {
  return kTypeNames[static_cast<int>(type)];
}

PoseValue Identity(PoseProperty property) {
  switch (property) {
    case PoseProperty::Rotation:
      return PoseValue(0.0f, 0.0f, 0.0f, 1.0f);
    case PoseProperty::Scale:
      return PoseValue(1.0f, 1.0f, 1.0f, 0.0f);
    case PoseProperty::Position:
      break;
  }
  return PoseValue(0.0f);
}

}  // namespace

void Animator::VisitFields(FieldVisitor& fields) {
  fields("controller", controller)("speed", speed)("unscaledTime", unscaledTime);
  fields("keepStateOnDisable", keepStateOnDisable)("cullUpdateTransforms", cullUpdateTransforms);
}

void Animator::Awake() {
  Bind();
}

// The flag starts false, so the first enable keeps what Awake bound; a restart happens only after
// a disable that asked for one.
void Animator::OnEnable() {
  if (_rebindOnEnable) Rebind();
  _rebindOnEnable = false;
}

// The choice is fixed here: changing keepStateOnDisable while disabled does not affect the next
// enable.
void Animator::OnDisable() {
  _rebindOnEnable = !keepStateOnDisable;
}

void Animator::Update() {
  const Time& time = GetWorld().GetTime();
  Advance(unscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime());
}

// The order matters. RestorePose still needs the old controller's channels, and Bind then reads
// the rest pose from the parts, which must no longer hold the last animated values.
void Animator::SetController(AssetRef<AnimatorController> newController) {
  if (_bound) RestorePose();
  _bound.reset();
  controller = std::move(newController);
  Bind();
}

// The whole text is the key, so the same name misused through two different methods is logged once
// for each.
void Animator::WarnOnce(const std::string& message) {
  if (_warned.insert(message).second) LogWarning(message);
}

bool Animator::Bind() {
  // Comparing with the controller field means that a controller assigned directly to it is picked
  // up by the next call.
  if (_bound && _bound == controller.Shared()) return true;
  if (!controller) {
    // Checked every frame: build the line only once.
    if (!_warnedNoController)
      LogWarning("Animator on '" + GetGameObject().Name() + "' has no controller" +
                 (controller.Path().empty() ? "" : " ('" + controller.Path() + "' did not load)"));
    _warnedNoController = true;
    return false;
  }
  // Set before ResolveParts, which reads the part paths and channels through it.
  _bound = controller.Shared();
  const AnimatorController& bound = *_bound;
  _values.clear();
  for (const AnimatorParameter& parameter : bound.parameters) _values.push_back(parameter.defaultValue);
  ResolveParts();
  _layers.assign(bound.layers.size(), LayerPlayback());
  for (std::size_t i = 0; i < _layers.size(); ++i) _layers[i].Reset(bound, static_cast<int>(i));
  // Gives both buffers one entry per channel; ResolveParts has filled _rest by now.
  _pose = _scratch = _rest;
  return true;
}

// A part that is not found still takes a slot, so that channel.part keeps pointing at the right
// entry of _parts. Likewise _rest gets one value per channel, found or not.
void Animator::ResolveParts() {
  _parts.clear();
  for (const std::string& path : _bound->parts) {
    Transform* part = GetTransform().Find(path);
    if (!part)
      WarnOnce("Animator on '" + GetGameObject().Name() + "': controller '" + _bound->path +
               "' animates part '" + path + "', which is not below the object");
    _parts.emplace_back(part);
  }
  _rest.clear();
  for (const PoseChannel& channel : _bound->channels) {
    const Transform* part = _parts[static_cast<std::size_t>(channel.part)].Get();
    _rest.push_back(part ? ReadPose(*part, channel.property) : Identity(channel.property));
  }
}

void Animator::RestorePose() {
  for (std::size_t i = 0; i < _bound->channels.size() && i < _rest.size(); ++i) {
    const PoseChannel& channel = _bound->channels[i];
    if (Transform* part = _parts[static_cast<std::size_t>(channel.part)].Get())
      WritePose(*part, channel.property, _rest[i]);
  }
}

void Animator::Rebind() {
  if (_bound) RestorePose();
  // Without this, Bind would see the same controller and return early without resetting anything.
  _bound.reset();
  Bind();
}

void Animator::Advance(float seconds) {
  if (!Bind()) return;
  const std::shared_ptr<AnimatorController> keep = _bound;  // event handlers may swap the controller
  _events.clear();
  // Time never runs backwards: 0.02 s at speed -1 gives 0, which freezes the animator just as
  // speed 0 does.
  const float delta = std::max(0.0f, seconds * speed);
  for (LayerPlayback& layer : _layers) layer.Advance(delta, _values, _rest, _scratch, _events);
  // Skipping the pose leaves the layers' clocks and the events below untouched.
  if (!cullUpdateTransforms || GetWorld().IsFrameDrawn()) ApplyPose();
  RaiseEvents();
}

void Animator::ApplyPose() {
  // Starting from the rest pose instead of the last frame's values lets a channel that no layer
  // writes return to rest. Layers follow in index order, so later ones override earlier ones.
  _pose = _rest;
  for (const LayerPlayback& layer : _layers) layer.Sample(_rest, _pose);
  for (std::size_t i = 0; i < _bound->channels.size(); ++i) {
    const PoseChannel& channel = _bound->channels[i];
    if (Transform* part = _parts[static_cast<std::size_t>(channel.part)].Get())
      WritePose(*part, channel.property, _pose[i]);
  }
}

void Animator::RaiseEvents() {
  if (_events.empty()) return;
  // A handler may run the animator again (Play, Rebind); it must not clear the list being raised.
  const std::vector<const std::string*> due = std::move(_events);
  // A moved-from vector has an unspecified content, so it is emptied explicitly.
  _events.clear();
  for (const std::string* function : due) OnEvent.Raise(*function);
}

SubscriptionId Animator::AddEventListener(std::string function, const Object& owner,
                                          std::function<void()> handler) {
  // The subscription receives each event the animator raises and filters by name, so the handler
  // runs only for its own function.
  return OnEvent.Subscribe(
      owner, [function = std::move(function), handler = std::move(handler)](const std::string& name) {
        if (name == function) handler();
      });
}

// --- parameters ---

int Animator::Slot(std::string_view name, std::initializer_list<ParameterType> types, std::string_view use) {
  // Binding comes first because a changed controller resets _values to its defaults, which would
  // overwrite a value stored earlier.
  if (!Bind()) return -1;
  const int index = _bound->FindParameter(name);
  // A lambda, so that the prefix is built only when there is something to report.
  const auto where = [this] { return "Animator on '" + GetGameObject().Name() + "': "; };
  if (index < 0) {
    WarnOnce(where() + "controller '" + _bound->path + "' has no parameter '" + std::string(name) + "'");
    return -1;
  }
  const ParameterType type = _bound->parameters[static_cast<std::size_t>(index)].type;
  if (std::find(types.begin(), types.end(), type) == types.end()) {
    WarnOnce(where() + std::string(use) + " on the " + std::string(ParameterTypeName(type)) + " parameter '" +
             std::string(name) + "'");
    return -1;
  }
  return index;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (const int slot = Slot(name, {ParameterType::Bool}, "SetBool"); slot >= 0)
    _values[static_cast<std::size_t>(slot)] = value ? 1.0f : 0.0f;
}

// A missing or mistyped parameter reads as false.
bool Animator::GetBool(std::string_view name) {
  const int slot = Slot(name, {ParameterType::Bool, ParameterType::Trigger}, "GetBool");
  return slot >= 0 && _values[static_cast<std::size_t>(slot)] != 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
  if (const int slot = Slot(name, {ParameterType::Trigger}, "SetTrigger"); slot >= 0)
    _values[static_cast<std::size_t>(slot)] = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
  if (const int slot = Slot(name, {ParameterType::Trigger}, "ResetTrigger"); slot >= 0)
    _values[static_cast<std::size_t>(slot)] = 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (const int slot = Slot(name, {ParameterType::Float}, "SetFloat"); slot >= 0)
    _values[static_cast<std::size_t>(slot)] = value;
}

float Animator::GetFloat(std::string_view name) {
  const int slot = Slot(name, {ParameterType::Float}, "GetFloat");
  return slot >= 0 ? _values[static_cast<std::size_t>(slot)] : 0.0f;
}

// Integers live in the same float list as the other parameters, which holds whole numbers exactly
// up to 16,777,216 in magnitude.
void Animator::SetInteger(std::string_view name, int value) {
  if (const int slot = Slot(name, {ParameterType::Int}, "SetInteger"); slot >= 0)
    _values[static_cast<std::size_t>(slot)] = static_cast<float>(value);
}

// Rounds to the nearest integer, where a plain cast would cut 2.9 down to 2.
int Animator::GetInteger(std::string_view name) {
  const int slot = Slot(name, {ParameterType::Int}, "GetInteger");
  return slot >= 0 ? static_cast<int>(std::lround(_values[static_cast<std::size_t>(slot)])) : 0;
}

// Asks the controller field directly, so a miss neither binds nor logs.
bool Animator::HasParameter(std::string_view name) const {
  return controller && controller->FindParameter(name) >= 0;
}

// --- playback ---

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (!Bind()) return;
  // FindState also checks the layer's range, so a valid index makes both lookups below valid.
  const int index = _bound->FindState(layer, state);
  if (index < 0) {
    WarnOnce("Animator on '" + GetGameObject().Name() + "': Play: no state '" + std::string(state) +
             "' in layer " + std::to_string(layer) + " of controller '" + _bound->path + "'");
    return;
  }
  const AnimatorState& target =
      _bound->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(index)];
  // Converts clip lengths to seconds: 0.5 on a 2 s clip starts at 1.0 s. A state without a clip
  // has no length to scale and starts at 0.
  const AnimationClip* clip = _bound->ClipOf(target);
  _layers[static_cast<std::size_t>(layer)].Jump(
      index, clip ? static_cast<double>(normalizedTime) * clip->length : 0.0);
}

void Animator::CrossFade(std::string_view state, float duration, int layer) {
  if (!Bind()) return;
  const int index = _bound->FindState(layer, state);
  if (index < 0) {
    WarnOnce("Animator on '" + GetGameObject().Name() + "': CrossFade: no state '" + std::string(state) +
             "' in layer " + std::to_string(layer) + " of controller '" + _bound->path + "'");
    return;
  }
  LayerPlayback& playback = _layers[static_cast<std::size_t>(layer)];
  if (duration <= 0.0f) return playback.Jump(index, 0.0);
  // Sampled while the layer is still in its old state, since these values are what the fade starts
  // from.
  playback.Sample(_rest, _scratch);
  playback.CrossFade(index, duration, _scratch);
}

// Before the first successful Bind there are no layers, so layer 0 gives null too.
const LayerPlayback* Animator::LayerAt(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(_layers.size())) return nullptr;
  return &_layers[static_cast<std::size_t>(layer)];
}

std::string_view Animator::CurrentStateName(int layer) const {
  const LayerPlayback* playback = LayerAt(layer);
  return playback ? std::string_view(playback->StateName()) : std::string_view();
}

bool Animator::IsInTransition(int layer) const {
  const LayerPlayback* playback = LayerAt(layer);
  return playback && playback->InTransition();
}

float Animator::NormalizedTime(int layer) const {
  const LayerPlayback* playback = LayerAt(layer);
  return playback ? static_cast<float>(playback->NormalizedTime()) : 0.0f;
}

}  // namespace engine

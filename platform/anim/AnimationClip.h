#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Transform;

// One transform value of one part, as a clip drives it and a pose holds it: positions and scales in
// xyz, rotations as a quaternion (x, y, z, w).
enum class PoseProperty { Position, Rotation, Scale };
using PoseValue = glm::vec4;

PoseValue ReadPose(const Transform& transform, PoseProperty property);
void WritePose(Transform& transform, PoseProperty property, const PoseValue& value);
// Cross-fade between two values of one property: straight lines for positions and scales, the short
// way round for rotations.
PoseValue BlendPose(PoseProperty property, const PoseValue& from, const PoseValue& to, float weight);

enum class Interpolation {
  Linear,
  Smooth,  // eases in and out of every key (zero slope at the keys)
  Step,    // holds each key until the next
};

struct Keyframe {
  float time = 0.0f;
  glm::vec3 value{0.0f};  // rotations in Euler degrees, so keys may turn beyond 180° between them
};

// A keyframed 3-vector over clip time. Before the first key and after the last, the end keys hold.
struct AnimationCurve {
  std::vector<Keyframe> keys;  // by time
  Interpolation interpolation = Interpolation::Linear;

  glm::vec3 Evaluate(float time) const;
};

// A curve bound to one channel (part and property) of the controller that owns the clip.
struct ClipCurve {
  int channel = 0;
  PoseProperty property = PoseProperty::Position;
  // Relative curves add to the rest position, turn from the rest rotation and multiply the rest scale,
  // so one clip fits parts whose rest poses differ.
  bool relative = false;
  AnimationCurve curve;
};

// A point in clip time at which the animator announces `function` to its listeners.
struct AnimationEvent {
  float time = 0.0f;
  std::string function;
};

// A procedural motion of named parts of a model.
struct AnimationClip {
  std::string name;
  float length = 0.0f;  // seconds
  bool loop = false;    // what states playing the clip do unless they say otherwise
  std::vector<ClipCurve> curves;
  std::vector<AnimationEvent> events;  // by time

  // Clip time for `stateTime` seconds since the clip started: wrapped when looping, else held at the end.
  float ClipTime(double stateTime, bool looping) const;
  // Writes the channels this clip drives, at clip time `time`, into `pose` (indexed by channel);
  // `rest` gives the values relative curves start from.
  void Sample(float time, const std::vector<PoseValue>& rest, std::vector<PoseValue>& pose) const;
  // Appends, in time order, the events that the state clock passes going from `from` to `to` seconds
  // (the interval (from, to], or [from, to] when `includeFrom`): once per pass, every loop.
  void CollectEvents(double from, double to, bool includeFrom, bool looping,
                     std::vector<const std::string*>& out) const;
};

}  // namespace engine

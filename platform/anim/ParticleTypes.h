#pragma once

#include <array>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/Fields.h"

#include "platform/core/Billboard.h"

namespace engine {

enum class ParticleShape {
  Sphere,      // from inside a ball of `radius`, outwards in every direction
  Hemisphere,  // the half of that ball in front of the object (+Z)
  Cone,        // from a disc of `radius` facing +Z, spreading by up to `angle` degrees
};
enum class SimulationSpace {
  Local,  // particles move with the object
  World,  // particles stay where they were emitted
};
// What the object's scale does to sizes, speeds and the shape.
enum class ParticleScalingMode {
  Hierarchy,  // the whole chain of parents' scales (an instance under a doubled object is twice as big)
  Local,      // the object's own scale only: an effect attached to a growing part keeps its size
};
enum class ParticleStopAction { None, Disable, Destroy };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

template <>
struct EnumNames<ParticleShape> {
  static constexpr bool kDefined = true;
  static constexpr std::array<std::string_view, 3> kNames = {"Sphere", "Hemisphere", "Cone"};
};
template <>
struct EnumNames<SimulationSpace> {
  static constexpr bool kDefined = true;
  static constexpr std::array<std::string_view, 2> kNames = {"Local", "World"};
};
template <>
struct EnumNames<ParticleScalingMode> {
  static constexpr bool kDefined = true;
  static constexpr std::array<std::string_view, 2> kNames = {"Hierarchy", "Local"};
};
template <>
struct EnumNames<ParticleStopAction> {
  static constexpr bool kDefined = true;
  static constexpr std::array<std::string_view, 3> kNames = {"None", "Disable", "Destroy"};
};

// `count` particles at once when the emission clock reaches `time` (every cycle of a looping system).
struct ParticleBurst {
  float time = 0.0f;
  int count = 10;

  void VisitFields(FieldVisitor& fields) { fields("time", time)("count", count); }
};

// One particle as the renderer draws it: a camera-facing square of side `size` at a world position.
struct Particle {
  glm::vec3 position{0.0f};  // in the simulation space
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 1.0f;
  glm::vec4 color{1.0f};
};

}  // namespace engine

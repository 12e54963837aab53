#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

// A collider or body is reached through a small id {index, generation}; generation 0 means none. Once
// the object is destroyed the id reads as invalid and every call on it is ignored (getters return
// defaults), so game code may keep stale ids around safely.
struct ColliderHandle {
  uint32_t index = 0;
  uint32_t generation = 0;

  bool IsNull() const { return generation == 0; }
  uint64_t Key() const { return (uint64_t{generation} << 32) | index; }
  friend bool operator==(const ColliderHandle&, const ColliderHandle&) = default;
};

struct BodyHandle {
  uint32_t index = 0;
  uint32_t generation = 0;

  bool IsNull() const { return generation == 0; }
  uint64_t Key() const { return (uint64_t{generation} << 32) | index; }
  friend bool operator==(const BodyHandle&, const BodyHandle&) = default;
};

// Position and rotation in metres; Y up, +Z forward, +X right.
struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Game layers 0..31; a mask has bit L set for layer L.
using LayerMask = uint32_t;
inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
constexpr LayerMask LayerBit(int layer) {
  return LayerMask{1} << layer;
}

// Local geometry of a collider, before the collider's scale is applied. A capsule stands along its
// local Y axis; `height` is its full height, caps included.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };

  Kind kind = Kind::Box;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  float radius = 0.5f;
  float height = 2.0f;

  static ColliderShape Box(glm::vec3 center, glm::vec3 size) {
    return {.kind = Kind::Box, .center = center, .size = size};
  }
  static ColliderShape Sphere(glm::vec3 center, float radius) {
    return {.kind = Kind::Sphere, .center = center, .radius = radius};
  }
  static ColliderShape Capsule(glm::vec3 center, float radius, float height) {
    return {.kind = Kind::Capsule, .center = center, .radius = radius, .height = height};
  }
};

struct ColliderDesc {
  ColliderShape shape{};
  bool isTrigger = false;
  bool enabled = true;
  int layer = 0;
  uint64_t userData = 0;
  // None: a static collider at `pose` in the world. Otherwise the collider is part of that body and
  // `pose` is relative to the body's pose.
  BodyHandle body{};
  Pose pose{};
  // Scale of the collider's object: box sizes per axis; sphere radius by the largest axis; capsule
  // height by Y and radius by the larger of X and Z.
  glm::vec3 scale{1.0f};
};

struct BodyDesc {
  Pose pose{};
  float mass = 1.0f;
  bool isKinematic = false;
  bool useGravity = true;
  // Velocity decays by 1 / (1 + drag * dt) per step (the same law for angularDrag).
  float drag = 0.0f;
  float angularDrag = 0.05f;
  // Per world axis; a frozen axis keeps its angular (or linear) velocity at zero.
  glm::bvec3 freezeRotation{false};
  glm::bvec3 freezePosition{false};
  bool enabled = true;
  uint64_t userData = 0;
};

enum class ForceMode {
  Impulse,         // momentum change (mass-dependent); for torque, angular momentum change
  VelocityChange,  // velocity change, mass ignored
};

struct RayQuery {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // need not be normalised
  float maxDistance = 1000.0f;
  LayerMask layerMask = kAllLayers;
  bool hitTriggers = false;
};

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  ColliderHandle collider{};
  uint64_t userData = 0;
};

struct SphereQuery {
  glm::vec3 center{0.0f};
  float radius = 0.5f;
  LayerMask layerMask = kAllLayers;
  bool hitTriggers = false;
};

// A sphere of `radius` swept from `origin` along `direction`.
struct SphereCastQuery {
  glm::vec3 origin{0.0f};
  float radius = 0.5f;
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // need not be normalised
  float maxDistance = 1000.0f;
  LayerMask layerMask = kAllLayers;
  bool hitTriggers = false;
};

struct OverlapHit {
  ColliderHandle collider{};
  uint64_t userData = 0;
};

enum class TriggerEventKind { Enter, Leave };

// One contact start or end between a trigger and another collider. When two triggers touch, each gets
// its own event. User data is carried along because the handles of a destroyed collider no longer
// resolve.
struct TriggerEvent {
  ColliderHandle trigger{};
  ColliderHandle other{};
  uint64_t triggerUserData = 0;
  uint64_t otherUserData = 0;
  TriggerEventKind kind = TriggerEventKind::Enter;
};

struct BodyPose {
  BodyHandle body{};
  uint64_t userData = 0;
  Pose pose{};
};

struct StepResult {
  // All leaves of the step, then all enters; each group ordered by trigger, then other, in collider
  // creation order.
  std::vector<TriggerEvent> triggerEvents;
  // Every dynamic body that moved during the step, in body creation order.
  std::vector<BodyPose> movedBodies;
};

struct PhysicsSettings {
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
};

}  // namespace engine

#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "frame/AnimationCurve.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

namespace engine {
class MeshRenderer;
class Time;
class Transform;
}  // namespace engine

namespace Brenvik {

// Tools the game components share. Stateless.
class QXTool {
 public:
  // A routine to start on a component: moves a value from `start` to `target` at constant speed over
  // `duration` seconds of game time, calling `callback` once per frame (the last call passes `target`).
  // With a duration of 0 or less the callback is never called. `time` is the owner's world clock.
  static engine::Routine MoveValue(const engine::Time& time, std::function<void(float)> callback, float start,
                                   float target, float duration);
  // The same, with the progress (0 to 1) shaped by `curve`: the callback gets start + c(p) * (target -
  // start).
  static engine::Routine MoveValue(const engine::Time& time, std::function<void(float)> callback,
                                   AnimationCurve curve, float start, float target, float duration);

  // The transform nearest to `position`; of equal distances the first wins. Null entries are skipped.
  static engine::Transform* GetClosestTransform(const std::vector<engine::Transform*>& transforms,
                                                const glm::vec3& position);

  // Of the colliders touching the sphere of `distance` around `origin`, the transform of the one whose
  // object has `tag` and whose position is nearest to `origin` (the first of equal distances).
  static engine::Transform* FindClosestTransform(engine::World& world, std::string_view tag,
                                                 const glm::vec3& origin, float distance);
  // The same, over the colliders whose object carries a component T; returns that component.
  template <class T>
  static T* FindClosestComponent(engine::World& world, const glm::vec3& origin, float distance) {
    T* best = nullptr;
    float bestDistance = 0.0f;
    for (engine::Collider* collider : Overlap(world, origin, distance)) {
      T* candidate = collider->GetGameObject().GetComponent<T>();
      if (!candidate) continue;
      const float d = glm::distance(collider->GetTransform().Position(), origin);
      if (!best || d < bestDistance) {
        best = candidate;
        bestDistance = d;
      }
    }
    return best;
  }
  // As FindClosestTransform around `transform`, skipping candidates behind it (the direction to them
  // has a negative dot product with its forward axis; ones exactly beside it or at its place count).
  static engine::Transform* FindNearestForwardTarget(std::string_view tag, engine::Transform& transform,
                                                     float distance);
  // Makes every material of the renderer alpha-blended ("fade", drawn with the transparent objects) and
  // tints it with `color`.
  static void SetRendererColor(engine::MeshRenderer& renderer, const glm::vec4& color);

  // One frame's step of turning `origin` towards `target` at `speed` degrees per second of game time.
  static void Turn(engine::Transform& origin, const glm::vec3& target, float speed);

 private:
  // The colliders the physics query finds (one list per call), or none when the world has no physics.
  static std::vector<engine::Collider*> Overlap(engine::World& world, const glm::vec3& origin,
                                                float distance);
  static engine::Transform* Closest(const std::vector<engine::Collider*>& colliders, std::string_view tag,
                                    const glm::vec3& origin, const engine::Transform* facing);
  static float StepTowards(float value, float target, float step);
};

}  // namespace Brenvik

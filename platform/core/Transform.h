#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

namespace engine {

// Position, rotation and scale of a GameObject relative to its parent, and the place of the object in
// the hierarchy. Child order is the order of creation or of SetParent, changed by SetSiblingIndex.
// World values are derived from the parent chain and kept: a change of a local value or of the parent
// marks this transform and its subtree stale (stopping at transforms already stale), and a read
// recomputes only what is stale, with the same arithmetic as a walk up the chain.
class Transform final : public Component {
  ENGINE_COMPONENT(Transform)

  void VisitFields(FieldVisitor& fields) override;

  const glm::vec3& LocalPosition() const { return _localPosition; }
  void SetLocalPosition(const glm::vec3& position) {
    if (_layoutWatched && position != _localPosition) NoteLayoutChange();
    _localPosition = position;
    MarkChanged();
  }
  const glm::quat& LocalRotation() const { return _localRotation; }
  void SetLocalRotation(const glm::quat& rotation) {
    _localRotation = glm::normalize(rotation);
    MarkChanged();
  }
  const glm::vec3& LocalScale() const { return _localScale; }
  void SetLocalScale(const glm::vec3& scale) {
    _localScale = scale;
    MarkChanged();
  }
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& position);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& rotation);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  // Product of the local scales up the chain (exact for unrotated or uniformly scaled parents).
  glm::vec3 LossyScale() const;
  void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

  glm::mat4 LocalMatrix() const;
  glm::mat4 LocalToWorldMatrix() const;
  glm::mat4 WorldToLocalMatrix() const;

  glm::vec3 Forward() const;
  glm::vec3 Right() const;
  glm::vec3 Up() const;

  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

  void Translate(const glm::vec3& worldOffset) { SetPosition(Position() + worldOffset); }
  // Rotates about the object's own axes by Euler angles in degrees.
  void Rotate(const glm::vec3& eulerDegrees);
  // Turns the forward axis towards `target` (world point), up as close to `worldUp` as possible.
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0.0f, 1.0f, 0.0f));

  // A UI rectangle places this transform: a change of its local position is a change of the layout.
  void SetLayoutWatched(bool watched) { _layoutWatched = watched; }

  // Rises whenever the world values may have changed (a local change here or above). Equal counts mean
  // the same world pose, so a follower (the physics sync) skips transforms that did not move.
  std::uint32_t ChangeCount() const { return _changes; }

  Transform* Parent() const { return _parent; }
  Transform& Root();
  // With `worldPositionStays` the world pose is kept, otherwise the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& Children() const { return _children; }
  int ChildCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int index) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Finds a descendant by a "/"-separated path of child names.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;

 private:
  friend class World;
  friend class GameObject;
  std::vector<Transform*>& SiblingList();
  // The world values of this transform and every one below it must be derived again.
  void MarkChanged() {
    if (_stale != kAllStale) MarkSubtreeChanged();
  }
  void MarkSubtreeChanged();
  void NoteLayoutChange() const;

  // Which derived world values are out of date.
  enum Stale : std::uint8_t { kMatrixStale = 1, kRotationStale = 2, kScaleStale = 4, kAllStale = 7 };

  glm::vec3 _localPosition{0.0f};
  glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _localScale{1.0f};
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  mutable glm::mat4 _worldMatrix{1.0f};
  mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 _worldScale{1.0f};
  mutable std::uint8_t _stale = kAllStale;
  std::uint32_t _changes = 0;
  bool _layoutWatched = false;
};

}  // namespace engine

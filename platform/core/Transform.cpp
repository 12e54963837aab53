/*
 * Keeps local values as the source of truth, derives world values from them through the parent
 * chain on demand, and turns world-space writes back into local ones through the parent. Writes
 * end in MarkChanged, which sets every stale bit down the subtree; the const getters then refill
 * one mutable cache each and clear only its bit. A top-level transform has no parent and uses the
 * world's root list as its sibling list, so hierarchy edits go through SiblingList and treat both
 * cases alike.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Maths.h"
#include "platform/core/World.h"

namespace engine {

// A writing visitor fills the members directly, past the setters, so the layout note and the stale
// marks are made here afterwards. A visitor that only reads leaves the caches as they are.
void Transform::VisitFields(FieldVisitor& fields) {
  fields("localPosition", _localPosition)("localRotation", _localRotation)("localScale", _localScale);
  if (!fields.Writing()) return;
  if (_layoutWatched) NoteLayoutChange();
  MarkChanged();
}

void Transform::NoteLayoutChange() const {
  GetWorld().NoteLayoutChange();
}

void Transform::MarkSubtreeChanged() {
  // Stopping at transforms already stale is safe for ChangeCount too: whoever read this transform since
  // its last change made it less than all stale, so the next change reaches it and counts.
  _stale = kAllStale;
  ++_changes;
  for (Transform* child : _children) child->MarkChanged();
}

glm::vec3 Transform::LocalEulerAngles() const {
  return QuatToEuler(_localRotation);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  _localRotation = EulerToQuat(degrees);
  MarkChanged();
}

// Builds translation * rotation * scale: scaling the rotation's columns applies the scale first,
// along the object's own axes, and the last column then places the result in the parent.
glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m = glm::mat4_cast(_localRotation);
  m[0] *= _localScale.x;
  m[1] *= _localScale.y;
  m[2] *= _localScale.z;
  m[3] = glm::vec4(_localPosition, 1.0f);
  return m;
}

glm::mat4 Transform::LocalToWorldMatrix() const {
  // Refilling also reads the parent's matrix and so clears the same bit there. A fresh value here
  // therefore implies fresh ancestors, which is why marking may stop at an all-stale transform:
  // nothing below it can be fresh.
  if (_stale & kMatrixStale) {
    _worldMatrix = _parent ? _parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
    _stale &= static_cast<std::uint8_t>(~kMatrixStale);
  }
  return _worldMatrix;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
  return glm::inverse(LocalToWorldMatrix());
}

// Needs only the parent's matrix, since a transform's own rotation and scale do not move its
// origin.
glm::vec3 Transform::Position() const {
  return _parent ? glm::vec3(_parent->LocalToWorldMatrix() * glm::vec4(_localPosition, 1.0f))
                 : _localPosition;
}

void Transform::SetPosition(const glm::vec3& position) {
  SetLocalPosition(_parent ? glm::vec3(_parent->WorldToLocalMatrix() * glm::vec4(position, 1.0f)) : position);
}

glm::quat Transform::Rotation() const {
  if (_stale & kRotationStale) {
    _worldRotation = _parent ? glm::normalize(_parent->Rotation() * _localRotation) : _localRotation;
    _stale &= static_cast<std::uint8_t>(~kRotationStale);
  }
  return _worldRotation;
}

void Transform::SetRotation(const glm::quat& rotation) {
  // Solves parent * local = world for the local rotation; normalizing keeps rounding errors from
  // building up over repeated writes.
  _localRotation = glm::normalize(_parent ? glm::inverse(_parent->Rotation()) * rotation : rotation);
  MarkChanged();
}

glm::vec3 Transform::EulerAngles() const {
  return QuatToEuler(Rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(EulerToQuat(degrees));
}

glm::vec3 Transform::LossyScale() const {
  if (_stale & kScaleStale) {
    _worldScale = _parent ? _parent->LossyScale() * _localScale : _localScale;
    _stale &= static_cast<std::uint8_t>(~kScaleStale);
  }
  return _worldScale;
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

glm::vec3 Transform::Forward() const {
  return Rotation() * kForward;
}
glm::vec3 Transform::Right() const {
  return Rotation() * kRight;
}
glm::vec3 Transform::Up() const {
  return Rotation() * kUp;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
  return Rotation() * local;
}
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
  return glm::inverse(Rotation()) * world;
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
  // The new turn is multiplied on the right, so it happens in the object's own frame; on the left
  // it would turn about the parent's axes.
  SetLocalRotation(_localRotation * EulerToQuat(eulerDegrees));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 direction = target - Position();
  // A target at the object's own position gives no direction, so the rotation is left alone.
  if (glm::length(direction) <= 0.00001f) return;
  SetRotation(LookRotation(direction, worldUp));
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return *t;
}

std::vector<Transform*>& Transform::SiblingList() {
  return _parent ? _parent->_children : GetWorld()._roots;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  // Walks up from the new parent; meeting this transform would close a loop, and the walks up the
  // chain would then never end.
  for (Transform* p = parent; p; p = p->_parent)
    if (p == this) return;  // a transform cannot become its own descendant
  // The world pose must be read before _parent changes, because these getters derive it from the
  // current parent.
  const glm::vec3 position = Position();
  const glm::quat rotation = Rotation();
  const glm::vec3 scale = LossyScale();
  // SiblingList depends on _parent, so the old list is taken before the assignment and the new one
  // after it. The transform lands last among its new siblings.
  auto& oldSiblings = SiblingList();
  oldSiblings.erase(std::remove(oldSiblings.begin(), oldSiblings.end(), this), oldSiblings.end());
  _parent = parent;
  SiblingList().push_back(this);
  if (worldPositionStays) {
    SetPosition(position);
    SetRotation(rotation);
    // Divides the parent's scale out per axis: world scale 2 under a parent of scale 4 becomes
    // local 0.5. A zero parent scale cannot be divided out, so the world value is stored as it is.
    const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
    _localScale = glm::vec3(parentScale.x != 0.0f ? scale.x / parentScale.x : scale.x,
                            parentScale.y != 0.0f ? scale.y / parentScale.y : scale.y,
                            parentScale.z != 0.0f ? scale.z / parentScale.z : scale.z);
  }
  MarkChanged();
  GetWorld().OnActiveChanged(GetGameObject());
}

Transform* Transform::GetChild(int index) const {
  return index >= 0 && index < ChildCount() ? _children[static_cast<std::size_t>(index)] : nullptr;
}

int Transform::SiblingIndex() const {
  const auto& siblings = const_cast<Transform*>(this)->SiblingList();
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  GetWorld().NoteStructureChange();
  auto& siblings = SiblingList();
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  // Clamped after the removal, so size() is the last slot: with three siblings two remain, and
  // SetAsLastSibling's index of 3 becomes 2. Negative indices become 0.
  const auto position = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(position), this);
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(static_cast<int>(SiblingList().size()));
}

// Goes down one level per path segment and takes the first child of that name, without
// backtracking to a later namesake. An empty path returns this transform; a missing segment
// returns null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->_children)
      if (child->GetGameObject().Name() == name) {
        next = child;
        break;
      }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == &ancestor) return true;
  return false;
}

}  // namespace engine

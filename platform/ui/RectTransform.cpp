/*
 * Turns anchors, pivot, size delta and anchored position into the Transform's local position, and
 * takes outside moves of that Transform back in. Sync computes the target from the parent's
 * rectangle and remembers it in `_written` with the parent it was for; Absorb compares the
 * Transform with that record and folds any difference into the anchored position. The rectangle
 * setters therefore absorb first, change their values, then sync. Size is computed on demand up
 * the parents, ending at a root canvas or a rectangle without a parent rectangle.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Slider.h"

namespace engine {

void RectTransform::VisitFields(FieldVisitor& fields) {
  if (fields.Writing()) {
    // Absorbing first moves `_written` to the current place, so an earlier outside move is not
    // added again to the position the visitor assigns.
    Absorb();
    NoteLayoutChange();
  }
  fields("anchorMin", _anchorMin)("anchorMax", _anchorMax)("anchoredPosition", _anchoredPosition)(
      "sizeDelta", _sizeDelta)("pivot", _pivot);
}

RectTransform& RectTransform::Ensure(GameObject& object) {
  if (RectTransform* existing = object.GetComponent<RectTransform>()) return *existing;
  auto& added = object.AddComponent<RectTransform>();
  // Makes the first Sync under a parent rectangle derive the anchored position from where the
  // object already is, instead of moving it to the default position.
  added._adoptTransform = true;
  return added;
}

RectTransform& RectTransform::CreateObject(World& world, std::string name, RectTransform* parent) {
  GameObject& object = world.CreateGameObject(std::move(name), parent ? &parent->GetTransform() : nullptr);
  auto& rect = object.AddComponent<RectTransform>();
  rect.Sync();
  return rect;
}

glm::vec2 RectTransform::AnchoredPosition() const {
  // Nothing has been written to the Transform yet, so there is no record to measure a move
  // against.
  if (!_written) return _anchoredPosition;
  const glm::vec2 local(GetTransform().LocalPosition());
  if (local == *_written) return _anchoredPosition;
  // Moved under the same parent: the move adds up; moved to a new parent: the new place stands.
  if (_writtenParent.Get() != GetTransform().Parent()) return local - AnchorReference();
  // If 100 was written for an anchored x of 20 and the Transform now stands at 110, the result is
  // 30.
  return _anchoredPosition + (local - *_written);
}

glm::vec2 RectTransform::OffsetMin() const {
  return AnchoredPosition() - _sizeDelta * _pivot;
}

glm::vec2 RectTransform::OffsetMax() const {
  return AnchoredPosition() + _sizeDelta * (glm::vec2(1.0f) - _pivot);
}

void RectTransform::SetAnchorMin(glm::vec2 anchor) {
  SetAnchors(anchor, _anchorMax);
}

void RectTransform::SetAnchorMax(glm::vec2 anchor) {
  SetAnchors(_anchorMin, anchor);
}

void RectTransform::SetAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax) {
  Absorb();
  // Checked before the assignment, since afterwards old and new values could no longer be told
  // apart.
  if (anchorMin != _anchorMin || anchorMax != _anchorMax) NoteLayoutChange();
  _anchorMin = anchorMin;
  _anchorMax = anchorMax;
  Sync();
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
  Absorb();
  if (position != _anchoredPosition) NoteLayoutChange();
  _anchoredPosition = position;
  Sync();
}

void RectTransform::SetSizeDelta(glm::vec2 size) {
  Absorb();
  if (size != _sizeDelta) NoteLayoutChange();
  _sizeDelta = size;
  Sync();
}

void RectTransform::SetPivot(glm::vec2 pivot) {
  Absorb();
  if (pivot != _pivot) NoteLayoutChange();
  _pivot = pivot;
  Sync();
}

void RectTransform::SetOffsetMin(glm::vec2 offset) {
  Absorb();
  const glm::vec2 change = offset - OffsetMin();
  if (change != glm::vec2(0.0f)) NoteLayoutChange();
  // Keeps the opposite edge still. With pivot 0.5, size delta 100 and position 0, moving the
  // minimum from -50 to -30 gives a delta of 80 and position 10, so the maximum stays at 50.
  _sizeDelta -= change;
  _anchoredPosition += change * (glm::vec2(1.0f) - _pivot);
  Sync();
}

void RectTransform::SetOffsetMax(glm::vec2 offset) {
  Absorb();
  const glm::vec2 change = offset - OffsetMax();
  if (change != glm::vec2(0.0f)) NoteLayoutChange();
  // Here the minimum edge stays: the pivot's share of the growth goes into the position and
  // cancels out in OffsetMin.
  _sizeDelta += change;
  _anchoredPosition += change * _pivot;
  Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const RectTransform* parent = ParentRect();
  const float parentSize = parent ? parent->Size()[axis] : 0.0f;
  glm::vec2 delta = _sizeDelta;
  // Size() solved for the delta: with a parent of 200 and anchors 0.25 and 0.75 the stretch gives
  // 100, so a size of 150 needs a delta of 50.
  delta[axis] = size - parentSize * (_anchorMax[axis] - _anchorMin[axis]);
  SetSizeDelta(delta);
}

// Hashes the ids of the attached components and repeats the lookups only when the hash differs.
// The returned object is refilled in place by a later call once components were added or removed.
const UiParts& RectTransform::Parts() const {
  // Instance ids are never reused, so the same ids mean the same component objects.
  std::uint64_t signature = 1469598103934665603ull;
  for (const auto& component : GetGameObject().Components())
    signature = (signature ^ component->InstanceId()) * 1099511628211ull;
  if (signature == _partsSignature) return _parts;
  _partsSignature = signature;
  const GameObject& object = GetGameObject();
  _parts.layoutGroup = object.GetComponent<LayoutGroup>();
  _parts.fitter = object.GetComponent<ContentSizeFitter>();
  _parts.layoutElement = object.GetComponent<LayoutElement>();
  _parts.slider = object.GetComponent<Slider>();
  _parts.graphics = object.GetComponents<Graphic>();
  _parts.selectables = object.GetComponents<Selectable>();
  _parts.shadows = object.GetComponents<Shadow>();
  _parts.groups = object.GetComponents<CanvasGroup>();
  return _parts;
}

Canvas* RectTransform::OwnCanvas() const {
  // The separate flag lets "no canvas" be a remembered answer too; until it is set, the component
  // is looked up on each call.
  return _ownCanvasKnown ? _ownCanvas.Get() : GetComponent<Canvas>();
}

void RectTransform::SetOwnCanvas(Canvas* canvas) {
  _ownCanvas = canvas;
  _ownCanvasKnown = true;
}

void RectTransform::Awake() {
  SetOwnCanvas(GetComponent<Canvas>());
  GetTransform().SetLayoutWatched(true);
}

void RectTransform::NoteLayoutChange() {
  // A component not yet attached to an object has no world to notify.
  if (HasGameObject()) GetWorld().NoteLayoutChange();
}

glm::vec2 RectTransform::Size() const {
  // A root canvas takes its size from the canvas, whatever its anchors and size delta say.
  // Otherwise, a parent of 200 with anchors 0 and 1 and a delta of -20 gives 180.
  if (const Canvas* canvas = OwnCanvas(); canvas && canvas->IsRootCanvas()) return canvas->CanvasSize();
  const RectTransform* parent = ParentRect();
  if (!parent) return _sizeDelta;
  return parent->Size() * (_anchorMax - _anchorMin) + _sizeDelta;
}

UiRect RectTransform::Rect() const {
  const glm::vec2 size = Size();
  // The pivot is the local origin: a width of 100 with pivot 0.25 spans -25 to 75.
  return {-_pivot * size, (glm::vec2(1.0f) - _pivot) * size};
}

RectTransform* RectTransform::ParentRect() const {
  const Transform* parent = GetTransform().Parent();
  if (!parent) return nullptr;
  // Only a found rectangle is reused. A miss is looked up again, so a RectTransform added to the
  // same parent later is noticed.
  if (parent == _parentKey)
    if (RectTransform* cached = _parentRect.Get()) return cached;
  _parentKey = parent;
  _parentRect = parent->GetGameObject().GetComponent<RectTransform>();
  return _parentRect.Get();
}

Canvas* RectTransform::RootCanvas() const {
  return Canvas::RootOf(GetGameObject());
}

glm::vec2 RectTransform::AnchorReference() const {
  const RectTransform* parent = ParentRect();
  if (!parent) return glm::vec2(0.0f);
  const UiRect parentRect = parent->Rect();
  // The reference lies between the anchors at the pivot's fraction: anchors 0.5 and 1 with pivot
  // 0.5 give 0.75, which in a parent from -100 to 100 is 50.
  const glm::vec2 anchor = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
  return parentRect.min + parentRect.Size() * anchor;
}

void RectTransform::Absorb() {
  if (!_written) return;
  // Must come before the two lines below, because AnchoredPosition() measures the move against the
  // old record.
  _anchoredPosition = AnchoredPosition();
  _written = glm::vec2(GetTransform().LocalPosition());
  _writtenParent = GetTransform().Parent();
}

void RectTransform::Sync() {
  if (const Canvas* canvas = OwnCanvas(); canvas && canvas->IsRootCanvas()) {
    // A world-space root canvas keeps the place its Transform gives it.
    if (!canvas->IsWorldSpace()) PlaceOverlayCanvas(*canvas);
    return;
  }
  // Without a parent rectangle the Transform alone places the object.
  if (!ParentRect()) return;
  Transform& transform = GetTransform();
  const glm::vec3 local = transform.LocalPosition();
  if (_adoptTransform) {
    // The target computed below then equals the current place, so adopting does not move the
    // object.
    _anchoredPosition = glm::vec2(local) - AnchorReference();
    _adoptTransform = false;
  } else {
    Absorb();
  }
  const glm::vec2 target = AnchorReference() + _anchoredPosition;
  transform.SetLocalPosition({target, local.z});
  // Recording the target keeps this write from being taken for an outside move at the next Absorb.
  _written = target;
  _writtenParent = transform.Parent();
}

void RectTransform::PlaceOverlayCanvas(const Canvas& canvas) {
  // Overlay canvas space is screen pixels: the pivot sits at its screen point and one canvas unit is
  // ScaleFactor pixels.
  Transform& transform = GetTransform();
  const glm::vec2 screen(GetWorld().ScreenSize());
  const float scale = canvas.ScaleFactor();
  transform.SetPosition({screen * _pivot, 0.0f});
  transform.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  const Transform* parent = transform.Parent();
  const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
  // Cancels the parent's scale so that the canvas ends up at `scale` overall: 2 under a parent
  // scaled by 4 needs a local 0.5. A zero parent scale cannot be cancelled, so the value is left
  // undivided.
  auto divide = [](float value, float by) { return by != 0.0f ? value / by : value; };
  transform.SetLocalScale(
      {divide(scale, parentScale.x), divide(scale, parentScale.y), divide(scale, parentScale.z)});
}

void RectTransform::SyncChain() {
  std::vector<RectTransform*> chain;
  for (const Transform* t = &GetTransform(); t; t = t->Parent())
    if (auto* rect = t->GetGameObject().GetComponent<RectTransform>()) chain.push_back(rect);
  // Outermost first, because placing an overlay canvas reads its parent's scale and sets a
  // position that a later move of the parent would shift.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() {
  // Changing a parent's size does not rewrite its children's Transforms, so they are brought up to
  // date before the matrix is read.
  SyncChain();
  const glm::mat4 toWorld = GetTransform().LocalToWorldMatrix();
  const UiRect rect = Rect();
  const std::array<glm::vec2, 4> local = {rect.min, glm::vec2(rect.min.x, rect.max.y), rect.max,
                                          glm::vec2(rect.max.x, rect.min.y)};
  std::array<glm::vec3, 4> corners;
  for (std::size_t i = 0; i < 4; ++i) corners[i] = glm::vec3(toWorld * glm::vec4(local[i], 0.0f, 1.0f));
  return corners;
}

UiRect RectTransform::ScreenRect() {
  const auto corners = WorldCorners();
  // Starts from a real corner, since starting from zero would pull the origin into the bounds. A
  // rotated rectangle yields the upright box around it.
  UiRect bounds{glm::vec2(corners[0]), glm::vec2(corners[0])};
  for (const glm::vec3& corner : corners) {
    bounds.min = glm::min(bounds.min, glm::vec2(corner));
    bounds.max = glm::max(bounds.max, glm::vec2(corner));
  }
  return bounds;
}

std::optional<glm::vec2> RectTransform::RayToLocal(const UiRay& ray) {
  // Uses the Transforms as they stand, without syncing the chain. The result is the hit on the
  // rectangle's infinite plane, so it may lie outside Rect().
  const glm::mat4 toWorld = GetTransform().LocalToWorldMatrix();
  const glm::vec3 origin(toWorld[3]);
  const glm::vec3 normal = glm::cross(glm::vec3(toWorld[0]), glm::vec3(toWorld[1]));
  const float facing = glm::dot(normal, ray.direction);
  if (std::abs(facing) < 1e-12f) return std::nullopt;  // edge-on or scaled to nothing
  // The normal is not of unit length, but its length cancels in the division. For the plane z = 0,
  // a ray from z = -10 along (0, 0, 1) gives distance 10.
  const float distance = glm::dot(origin - ray.origin, normal) / facing;
  // The plane lies behind the ray's origin.
  if (distance < 0.0f) return std::nullopt;
  const glm::vec3 hit = ray.origin + ray.direction * distance;
  return glm::vec2(glm::inverse(toWorld) * glm::vec4(hit, 1.0f));
}

}  // namespace engine

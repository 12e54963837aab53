#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class Selectable;
class Shadow;
class Slider;

// The UI components on one object, as the per-frame passes need them.
struct UiParts {
  LayoutGroup* layoutGroup = nullptr;
  ContentSizeFitter* fitter = nullptr;
  LayoutElement* layoutElement = nullptr;
  Slider* slider = nullptr;
  std::vector<Graphic*> graphics;
  std::vector<Selectable*> selectables;
  std::vector<Shadow*> shadows;
  std::vector<CanvasGroup*> groups;
};

// The rectangle of a UI object, placed inside its parent's rectangle (Unity's model). Sits next to the
// object's Transform and drives the Transform's local x and y; z, rotation and scale stay the
// Transform's own (rotation and scale act about the pivot).
//
//   anchorMin / anchorMax   fractions of the parent's rectangle the corners are tied to
//   sizeDelta               size minus the size spanned by the anchors (the size, when the anchors meet)
//   anchoredPosition        pivot position relative to the anchors' reference point
//   pivot                   fraction of this rectangle that its Transform position names
//   offsetMin / offsetMax   corners relative to the anchor corners; views of the two values above
//
// Units are canvas units: pixels divided by the canvas scale factor. A root canvas gives its own
// rectangle (the scaled screen, or the world-space canvas size). Moving the Transform's local x or y
// directly (a tween, SetParent keeping the world position) is taken into anchoredPosition; a new
// parent with the local position untouched (SetParent not keeping the world position) keeps it.
class RectTransform final : public Component {
  ENGINE_COMPONENT(RectTransform)

  void VisitFields(FieldVisitor& fields) override;

  // The object's RectTransform; one is added (taking over the Transform's placement) when missing.
  static RectTransform& Ensure(GameObject& object);
  // A new UI object under `parent` (a root when null), anchored at the parent's centre, 100 × 100.
  static RectTransform& CreateObject(World& world, std::string name, RectTransform* parent = nullptr);

  glm::vec2 AnchorMin() const { return _anchorMin; }
  glm::vec2 AnchorMax() const { return _anchorMax; }
  glm::vec2 AnchoredPosition() const;
  glm::vec2 SizeDelta() const { return _sizeDelta; }
  glm::vec2 Pivot() const { return _pivot; }
  glm::vec2 OffsetMin() const;
  glm::vec2 OffsetMax() const;

  void SetAnchorMin(glm::vec2 anchor);
  void SetAnchorMax(glm::vec2 anchor);
  void SetAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax);
  void SetAnchoredPosition(glm::vec2 position);
  void SetSizeDelta(glm::vec2 size);
  // The rectangle moves around the new pivot: anchoredPosition is kept.
  void SetPivot(glm::vec2 pivot);
  // Move one corner and keep the other where it is.
  void SetOffsetMin(glm::vec2 offset);
  void SetOffsetMax(glm::vec2 offset);
  // Makes the size along `axis` (0 = x, 1 = y) equal to `size` under the current anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // Size in canvas units.
  glm::vec2 Size() const;
  // This rectangle in its own local space: the pivot is the origin.
  UiRect Rect() const;
  RectTransform* ParentRect() const;
  // The topmost canvas above (or on) this object, or nullptr outside every canvas.
  Canvas* RootCanvas() const;

  // Corners after layout, rotation and scale: bottom-left, top-left, top-right, bottom-right. In pixels
  // for screen-space canvases, in world units for world-space ones.
  std::array<glm::vec3, 4> WorldCorners();
  // The screen-space bounds of WorldCorners (for screen-space canvases).
  UiRect ScreenRect();
  // Where `ray` meets this rectangle's plane, in local coordinates; nothing when parallel or degenerate.
  std::optional<glm::vec2> RayToLocal(const UiRay& ray);

  // Brings the Transform's local x and y in line with this rectangle (and places a root overlay
  // canvas). The layout pass calls it top-down every frame; queries above call it along the chain.
  void Sync();
  void SyncChain();

  // The UI components of this object. Found again only when the object's set of components changes:
  // looking components up by type every frame for every element is the passes' biggest cost.
  const UiParts& Parts() const;
  // The canvas on this object (told by the canvas when it wakes), so sizes need no lookup.
  Canvas* OwnCanvas() const;
  void SetOwnCanvas(Canvas* canvas);

  void Awake() override;

 private:
  glm::vec2 AnchorReference() const;
  void NoteLayoutChange();
  // Takes Transform moves made since the last Sync into anchoredPosition.
  void Absorb();
  void PlaceOverlayCanvas(const Canvas& canvas);

  glm::vec2 _anchorMin{0.5f};
  glm::vec2 _anchorMax{0.5f};
  glm::vec2 _anchoredPosition{0.0f};
  glm::vec2 _sizeDelta{100.0f};
  glm::vec2 _pivot{0.5f};
  Ref<Canvas> _ownCanvas;
  bool _ownCanvasKnown = false;
  mutable UiParts _parts;
  mutable std::uint64_t _partsSignature = 0;
  mutable const Transform* _parentKey = nullptr;  // compared only, never followed
  mutable Ref<RectTransform> _parentRect;
  std::optional<glm::vec2> _written;  // the local x and y last written to the Transform
  Ref<Transform> _writtenParent;      // the parent they were written under
  bool _adoptTransform = false;
};

}  // namespace engine

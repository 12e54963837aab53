/*
 * Walks each root canvas from the top down, so that an element is sized before its children are
 * arranged and visited. For each element, Visit applies the canvas groups, fits the size, syncs
 * the transform, arranges the children, updates slider and tints, and then descends. Sizes are
 * found on demand: Fit asks for them, and a layout group is handed this object so it can ask too.
 * The answers are cached per axis and dropped when the next canvas starts.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"

namespace engine {
namespace {

// Objects that are plainly UI elements get a RectTransform even when content forgot it; other
// objects under a canvas (a 3D key on a world-space panel) keep being placed by their Transform.
bool IsUiElement(const GameObject& object) {
  return object.GetComponent<Graphic>() || object.GetComponent<Selectable>() ||
         object.GetComponent<LayoutGroup>() || object.GetComponent<ContentSizeFitter>();
}

// Lets a disabled component count as a missing one, so callers need a single null test.
template <class T>
T* Enabled(T* component) {
  return component && component->IsEnabled() ? component : nullptr;
}

}  // namespace

void UiLayout::Run(World& world, TextMeasurer& measurer) {
  UiLayout layout(measurer);
  for (Canvas* canvas : Canvas::RootCanvases(world)) layout.LayoutCanvas(*canvas);
}

void UiLayout::LayoutCanvas(Canvas& canvas) {
  // Measured sizes depend on this scale, so the cache from the previous canvas cannot be reused.
  _pixelScale = canvas.ScaleFactor();
  _sizes[0].clear();
  _sizes[1].clear();
  CanvasGroupState state;
  // The walk starts at the canvas object, so groups on its ancestors have to be resolved
  // beforehand.
  if (const Transform* parent = canvas.GetTransform().Parent())
    state = CanvasGroup::Resolve(parent->GetGameObject());
  Visit(RectTransform::Ensure(canvas.GetGameObject()), state);
}

std::vector<RectTransform*> UiLayout::LayoutChildren(const RectTransform& parent) {
  std::vector<RectTransform*> children;
  for (Transform* child : parent.GetTransform().Children()) {
    const GameObject& object = child->GetGameObject();
    if (!object.ActiveInHierarchy()) continue;
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) continue;
    // ignoreLayout counts only while its LayoutElement is enabled; otherwise the child is arranged
    // as usual.
    if (const LayoutElement* element = Enabled(rect->Parts().layoutElement); element && element->ignoreLayout)
      continue;
    children.push_back(rect);
  }
  return children;
}

UiAxisSizes UiLayout::Sizes(RectTransform& element, int axis) {
  auto& memo = _sizes[axis];
  if (auto it = memo.find(&element); it != memo.end()) return it->second;
  const UiAxisSizes sizes = Measure(element, axis);
  // Stored by key after measuring, because Measure can come back into Sizes for other elements and
  // grow the map, which may invalidate iterators.
  memo[&element] = sizes;
  return sizes;
}

UiAxisSizes UiLayout::Measure(RectTransform& element, int axis) {
  const UiParts& parts = element.Parts();
  UiAxisSizes sizes;
  if (LayoutGroup* group = Enabled(parts.layoutGroup)) sizes = group->CalculateSizes(element, *this, axis);
  for (Graphic* graphic : parts.graphics) {
    if (!graphic->IsEnabled()) continue;
    // Heights of wrapped text depend on the width the element has by now.
    const float wrapWidth = axis == 1 ? element.Size().x : 0.0f;
    // Group and graphics share the same rectangle, so the largest wish wins rather than the sum: a
    // group at 120 with a text at 150 gives 150.
    sizes.preferred =
        std::max(sizes.preferred, graphic->PreferredSize(_measurer, _pixelScale, wrapWidth)[axis]);
  }
  if (const LayoutElement* overrides = Enabled(parts.layoutElement)) {
    const float min = axis == 0 ? overrides->minWidth : overrides->minHeight;
    const float preferred = axis == 0 ? overrides->preferredWidth : overrides->preferredHeight;
    const float flexible = axis == 0 ? overrides->flexibleWidth : overrides->flexibleHeight;
    // A negative override leaves the measured value alone, while 0 is a real override.
    if (min >= 0.0f) sizes.min = min;
    if (preferred >= 0.0f) sizes.preferred = preferred;
    if (flexible >= 0.0f) sizes.flexible = flexible;
  }
  // Keeps preferred from falling below min: min 80 with preferred 50 becomes 80.
  sizes.preferred = std::max(sizes.preferred, sizes.min);
  return sizes;
}

void UiLayout::Fit(RectTransform& rect, const ContentSizeFitter& fitter) {
  // Width goes first, since Measure reads the element's current width when it works out the
  // height.
  for (int axis = 0; axis < 2; ++axis) {
    const ContentFitMode mode = axis == 0 ? fitter.horizontalFit : fitter.verticalFit;
    if (mode == ContentFitMode::Unconstrained) continue;
    const UiAxisSizes sizes = Sizes(rect, axis);
    const float wanted = mode == ContentFitMode::MinSize ? sizes.min : sizes.preferred;
    if (rect.Size()[axis] != wanted) rect.SetSizeWithCurrentAnchors(axis, wanted);
    // A fitted width changes how its text wraps, and so its height.
    if (axis == 0) _sizes[1].erase(&rect);
  }
}

// `state` is passed by value, so a group affects its own subtree and not the siblings visited
// later. Fitting must precede Arrange, which would otherwise work with the old size.
void UiLayout::Visit(RectTransform& rect, CanvasGroupState state) {
  GameObject& object = rect.GetGameObject();
  const UiParts& parts = rect.Parts();
  if (_visited) _visited->push_back(&rect);
  CanvasGroup::Apply(parts.groups, state);
  if (const ContentSizeFitter* fitter = Enabled(parts.fitter)) Fit(rect, *fitter);
  rect.Sync();
  if (LayoutGroup* group = Enabled(parts.layoutGroup)) group->Arrange(rect, *this);
  if (Slider* slider = Enabled(parts.slider)) slider->UpdateVisuals();
  for (Selectable* selectable : parts.selectables)
    if (selectable->IsEnabled()) selectable->RefreshTint(state.interactable);
  // A child with neither a RectTransform nor a UI component ends the descent: nothing below it is
  // visited either.
  for (Transform* child : object.GetTransform().Children()) {
    GameObject& childObject = child->GetGameObject();
    if (!childObject.ActiveInHierarchy()) continue;
    RectTransform* childRect = childObject.GetComponent<RectTransform>();
    if (!childRect && IsUiElement(childObject)) childRect = &RectTransform::Ensure(childObject);
    if (childRect) Visit(*childRect, state);
  }
}

}  // namespace engine

/*
 * Works out a layout group's own size from its children and places them in the rectangle it
 * actually has. Both jobs rest on the same minimum, preferred and flexible size per child, so what
 * CalculateSizes reports agrees with what Arrange uses. Along the group's direction the children
 * share the room; across it each child is fitted separately.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/core/Fields.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void UiPadding::VisitFields(FieldVisitor& fields) {
  fields("left", left)("right", right)("top", top)("bottom", bottom);
}

void LayoutGroup::VisitFields(FieldVisitor& fields) {
  fields("padding", padding)("spacing", spacing)("childAlignment", childAlignment)(
      "childControlWidth", childControlWidth)("childControlHeight", childControlHeight)(
      "childForceExpandWidth", childForceExpandWidth)("childForceExpandHeight", childForceExpandHeight);
}

UiAxisSizes LayoutGroup::ChildSizes(RectTransform& child, UiLayout& layout, int axis) const {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  UiAxisSizes sizes;
  if (control) {
    sizes = layout.Sizes(child, axis);
  } else {
    // With equal minimum and preferred sizes, an undriven child's cell never shrinks below the
    // child's own size.
    sizes.min = sizes.preferred = child.Size()[axis];
  }
  // A child without flexibility of its own still gets one share of the free room, while a larger
  // value is kept.
  if (expand) sizes.flexible = std::max(sizes.flexible, 1.0f);
  return sizes;
}

UiAxisSizes LayoutGroup::CalculateSizes(RectTransform& self, UiLayout& layout, int axis) {
  return Totals(UiLayout::LayoutChildren(self), layout, axis);
}

UiAxisSizes LayoutGroup::Totals(const std::vector<RectTransform*>& children, UiLayout& layout,
                                int axis) const {
  const float paddingSum = axis == 0 ? padding.Horizontal() : padding.Vertical();
  // Across the row (or column) the group is as big as its biggest child; along it, the sum.
  const bool across = IsVertical() != (axis == 1);
  UiAxisSizes total{paddingSum, paddingSum, 0.0f};
  for (RectTransform* child : children) {
    const UiAxisSizes sizes = ChildSizes(*child, layout, axis);
    if (across) {
      total.min = std::max(total.min, sizes.min + paddingSum);
      total.preferred = std::max(total.preferred, sizes.preferred + paddingSum);
      total.flexible = std::max(total.flexible, sizes.flexible);
    } else {
      total.min += sizes.min + spacing;
      total.preferred += sizes.preferred + spacing;
      total.flexible += sizes.flexible;
    }
  }
  // The loop added one gap per child, but n children have n - 1 gaps: three children of 10 with
  // spacing 5 and no padding sum to 45, less 5 is 40.
  if (!across && !children.empty()) {
    total.min -= spacing;
    total.preferred -= spacing;
  }
  total.preferred = std::max(total.preferred, total.min);
  return total;
}

// Takes the content size without padding and returns where it starts, measured from the left or
// top edge. For a group of 100 with padding 10 on both sides and content of 40, the surplus is 40,
// so an alignment fraction of 0.5 gives 10 + 20 = 30.
float LayoutGroup::StartOffset(RectTransform& self, int axis, float requiredWithoutPadding) const {
  const float required = requiredWithoutPadding + (axis == 0 ? padding.Horizontal() : padding.Vertical());
  const float surplus = self.Size()[axis] - required;
  return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentFraction(childAlignment)[axis];
}

void LayoutGroup::Place(RectTransform& child, int axis, float position, float size) {
  // Anchored at the group's top-left corner: x grows rightwards from the left edge, y downwards from
  // the top edge. The child's current size is kept when it is not being driven.
  const glm::vec2 currentSize = child.Size();
  if (child.AnchorMin() != glm::vec2(0.0f, 1.0f) || child.AnchorMax() != glm::vec2(0.0f, 1.0f)) {
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    // New anchors change what the size delta means. With both anchors at one point the delta is
    // the size itself, so the size read beforehand is restored here.
    child.SetSizeDelta(currentSize);
  }
  glm::vec2 sizeDelta = child.SizeDelta();
  sizeDelta[axis] = size;
  if (sizeDelta != child.SizeDelta()) child.SetSizeDelta(sizeDelta);
  glm::vec2 anchored = child.AnchoredPosition();
  const glm::vec2 pivot = child.Pivot();
  // Converts the near edge to the pivot's place, with y negated because it grows upwards in the
  // rectangle. A child 20 tall with pivot 0.5 placed 10 below the top gets -10 - 10 = -20.
  anchored[axis] = axis == 0 ? position + size * pivot.x : -position - size * (1.0f - pivot.y);
  if (anchored != child.AnchoredPosition()) child.SetAnchoredPosition(anchored);
}

void LayoutGroup::ArrangeAxis(RectTransform& self, UiLayout& layout, int axis,
                              const std::vector<RectTransform*>& children) {
  const float size = self.Size()[axis];
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const float alignment = AlignmentFraction(childAlignment)[axis];
  const bool across = IsVertical() != (axis == 1);
  if (across) {
    const float inner = size - (axis == 0 ? padding.Horizontal() : padding.Vertical());
    for (RectTransform* child : children) {
      const UiAxisSizes sizes = ChildSizes(*child, layout, axis);
      // A flexible child fills the inner room, others stop at their preferred size. With 100
      // inside, a child of minimum 20 and preferred 60 gets 60, or 100 when flexible.
      const float required = std::clamp(inner, sizes.min, sizes.flexible > 0.0f ? size : sizes.preferred);
      const float start = StartOffset(self, axis, required);
      if (control) {
        Place(*child, axis, start, required);
      } else {
        const float own = child->Size()[axis];
        Place(*child, axis, start + (required - own) * alignment, own);
      }
    }
    return;
  }
  const UiAxisSizes total = Totals(children, layout, axis);
  float position = axis == 0 ? padding.left : padding.top;
  float flexibleShare = 0.0f;
  // Surplus is spent in one of two ways: it shifts the whole row by the alignment when nothing is
  // flexible, otherwise it is split by flexible size. A surplus of 60 over flexible sizes 1 and 2
  // gives a share of 20, so the children gain 20 and 40.
  const float surplus = size - total.preferred;
  if (surplus > 0.0f) {
    // The total already contains the padding and StartOffset adds it again, hence the subtraction.
    if (total.flexible == 0.0f)
      position =
          StartOffset(self, axis, total.preferred - (axis == 0 ? padding.Horizontal() : padding.Vertical()));
    else
      flexibleShare = surplus / total.flexible;
  }
  // Short of room, children shrink from their preferred towards their minimum sizes.
  float shrink = 1.0f;
  // The test avoids dividing by zero. With minimum 100, preferred 200 and size 150 the factor is
  // 0.5, so each child ends halfway between its two sizes; below 100 it stays 0 and the children
  // overflow at their minimum.
  if (total.min != total.preferred)
    shrink = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
  for (RectTransform* child : children) {
    const UiAxisSizes sizes = ChildSizes(*child, layout, axis);
    const float cell = sizes.min + (sizes.preferred - sizes.min) * shrink + sizes.flexible * flexibleShare;
    if (control) {
      Place(*child, axis, position, cell);
    } else {
      const float own = child->Size()[axis];
      Place(*child, axis, position + (cell - own) * alignment, own);
    }
    // Advances by the cell, not the child's own size, so an undriven child does not shift the ones
    // after it.
    position += cell + spacing;
  }
}

void LayoutGroup::Arrange(RectTransform& self, UiLayout& layout) {
  const auto children = UiLayout::LayoutChildren(self);
  // Widths go first, so the height pass reads children whose widths are already set.
  ArrangeAxis(self, layout, 0, children);
  ArrangeAxis(self, layout, 1, children);
}

}  // namespace engine

#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/UiEnums.h"
#include "platform/ui/UiLayout.h"

namespace engine {

class RectTransform;

struct UiPadding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;

  float Horizontal() const { return left + right; }
  float Vertical() const { return top + bottom; }
  void VisitFields(FieldVisitor& fields);
};

// Places the active children of its object in a row (HorizontalLayoutGroup) or a column
// (VerticalLayoutGroup), first child at the left or the top, `spacing` apart, inside `padding`.
// Along each axis a child keeps its own size unless `childControl…` is set, in which case it gets its
// preferred size (its text, sprite, layout group or LayoutElement), stretched with
// `childForceExpand…` to share out the free room; a child narrower than its cell (or the group) sits
// in it by `childAlignment`, and so does the whole row when nothing expands. Children become anchored
// at the group's top-left corner. Children with LayoutElement.ignoreLayout are left alone.
class LayoutGroup : public Component {
 public:
  static constexpr std::string_view kTypeName = "LayoutGroup";

  UiPadding padding{};
  float spacing = 0.0f;
  UiAlignment childAlignment = UiAlignment::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  void VisitFields(FieldVisitor& fields) override;

  virtual bool IsVertical() const = 0;

  // The group's own layout sizes along `axis`, from its children.
  UiAxisSizes CalculateSizes(RectTransform& self, UiLayout& layout, int axis);
  void Arrange(RectTransform& self, UiLayout& layout);

 private:
  UiAxisSizes ChildSizes(RectTransform& child, UiLayout& layout, int axis) const;
  UiAxisSizes Totals(const std::vector<RectTransform*>& children, UiLayout& layout, int axis) const;
  void ArrangeAxis(RectTransform& self, UiLayout& layout, int axis,
                   const std::vector<RectTransform*>& children);
  float StartOffset(RectTransform& self, int axis, float requiredWithoutPadding) const;
  static void Place(RectTransform& child, int axis, float position, float size);
};

}  // namespace engine

/*
 * Flattens a canvas's object tree into one ordered list of draw commands. Visit goes depth first:
 * it applies an object's canvas groups to the inherited state, appends its graphics, then descends
 * to its children, so a parent's commands precede those of its descendants. An inactive or
 * destroy-queued object ends its whole branch.
 */
#include "platform/ui/UiDrawBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"

namespace engine {

UiDrawList UiDrawBuilder::Build(Canvas& canvas) {
  UiDrawList list;
  list.canvas = &canvas;
  list.canvasName = canvas.GetGameObject().Name();
  list.worldSpace = canvas.IsWorldSpace();
  list.sortingOrder = canvas.sortingOrder;
  // Groups above the canvas count too (a faded menu root holding the canvas).
  CanvasGroupState state;
  if (const Transform* parent = canvas.GetTransform().Parent())
    state = CanvasGroup::Resolve(parent->GetGameObject());
  Visit(canvas.GetTransform(), state, list);
  return list;
}

// The state is passed by value, so a group's effect reaches its own subtree but not its siblings.
void UiDrawBuilder::Visit(Transform& transform, CanvasGroupState state, UiDrawList& list) {
  GameObject& object = transform.GetGameObject();
  if (!object.ActiveInHierarchy() || object.IsDestroyQueued()) return;
  if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
    const UiParts& parts = rect->Parts();
    CanvasGroup::Apply(parts.groups, state);
    if (!parts.graphics.empty()) {
      UiGraphicContext context;
      context.toOutput = transform.LocalToWorldMatrix();
      context.rect = rect->Rect();
      context.alpha = state.alpha;
      // The length of the matrix's y column is the scale along local y; rotation does not change
      // it.
      context.pixelScale = glm::length(glm::vec3(context.toOutput[1]));
      context.measurer = &_measurer;
      for (Graphic* graphic : parts.graphics) {
        if (!graphic->IsEnabled()) continue;
        // Shadows are appended per graphic: two graphics and one shadow give shadow, graphic,
        // shadow, graphic.
        for (const Shadow* shadow : parts.shadows) {
          if (!shadow->IsEnabled()) continue;
          UiGraphicContext shadowed = context;
          shadowed.shadow = true;
          shadowed.shadowColour = shadow->ColourFor(graphic->DrawColour());
          shadowed.offset = shadow->effectDistance;
          graphic->AppendCommands(shadowed, list.commands);
        }
        graphic->AppendCommands(context, list.commands);
      }
    }
  } else {
    // An object without a RectTransform draws nothing, but its groups still affect the children.
    CanvasGroup::Apply(object, state);
  }
  for (Transform* child : transform.Children()) Visit(*child, state, list);
}

}  // namespace engine

/*
 * Tracks presses on a widget and turns its state into a tint on the target graphic. The pointer
 * steps update the press count and the inside flag, then call RefreshTint, which weighs them
 * against the interactable, enabled and canvas-group state to pick one colour. Disabling the
 * widget forgets the press and sets the tint back to white.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace engine {

void UiColorBlock::VisitFields(FieldVisitor& fields) {
  fields("normalColor", normalColor)("pressedColor", pressedColor)("disabledColor", disabledColor)(
      "colorMultiplier", colorMultiplier);
}

void Selectable::VisitFields(FieldVisitor& fields) {
  fields("interactable", interactable)("transition", transition)("colors", colors)("targetGraphic",
                                                                                   targetGraphic);
}

bool Selectable::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::Resolve(GetGameObject()).interactable;
}

Graphic* Selectable::TargetGraphic() const {
  if (Graphic* target = targetGraphic.Get()) return target;
  if (Graphic* own = _ownGraphic.Get()) return own;
  // The lookup runs only while neither reference resolves, so an object without a graphic is
  // searched again on each call.
  _ownGraphic = GetComponent<Graphic>();
  return _ownGraphic.Get();
}

void Selectable::RefreshTint() {
  RefreshTint(CanvasGroup::Resolve(GetGameObject()).interactable);
}

void Selectable::RefreshTint(bool groupsInteractable) {
  Graphic* target = TargetGraphic();
  if (!target) return;
  if (transition != SelectableTransition::ColorTint) {
    target->SetTint(glm::vec4(1.0f));
    return;
  }
  glm::vec4 tint = colors.normalColor;
  // Disabled is tested before pressed, so a widget that stops being interactable while held shows
  // the disabled colour.
  if (!interactable || !IsActiveAndEnabled() || !groupsInteractable)
    tint = colors.disabledColor;
  else if (IsPressed())
    tint = colors.pressedColor;
  // The multiplier scales alpha as well: disabled alpha 0.5 with a multiplier of 2 gives 1.
  target->SetTint(tint * colors.colorMultiplier);
}

Selectable* Selectable::HandlerFor(const Graphic& graphic) {
  for (const Transform* t = &graphic.GetTransform(); t; t = t->Parent())
    for (Selectable* selectable : t->GetGameObject().GetComponents<Selectable>())
      if (selectable->IsActiveAndEnabled()) return selectable;
  return nullptr;
}

void Selectable::OnPointerPress(glm::vec2 /*screenPoint*/) {
  ++_pressCount;
  _pointerInside = true;
  RefreshTint();
}

void Selectable::OnPointerDrag(glm::vec2 /*screenPoint*/, bool over) {
  _pointerInside = over;
  RefreshTint();
}

void Selectable::OnPointerRelease(glm::vec2 /*screenPoint*/, bool /*over*/) {
  // Counting lets a widget held by two pointers stay pressed when one lifts. The floor at zero
  // covers a release that arrives after OnDisable has already cleared the count.
  _pressCount = std::max(0, _pressCount - 1);
  if (_pressCount == 0) _pointerInside = false;
  RefreshTint();
}

void Selectable::OnPointerCancel() {
  OnPointerRelease(glm::vec2(0.0f), false);
}

void Selectable::OnDisable() {
  _pressCount = 0;
  _pointerInside = false;
  if (Graphic* target = TargetGraphic()) target->SetTint(glm::vec4(1.0f));
}

void Selectable::OnDestroy() {
  if (Graphic* target = TargetGraphic()) target->SetTint(glm::vec4(1.0f));
}

}  // namespace engine

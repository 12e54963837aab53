/*
 * Turns a release over an interactable button into a click, after Selectable has handled it.
 */
#include "platform/ui/Button.h"

namespace engine {

void Button::OnPointerRelease(glm::vec2 screenPoint, bool over) {
  Selectable::OnPointerRelease(screenPoint, over);
  if (over && IsInteractable()) onClick.Invoke();
}

}  // namespace engine

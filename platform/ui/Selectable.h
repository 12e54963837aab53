#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiEnums.h"

namespace engine {

class FieldVisitor;

// Transition colours multiplied onto the target graphic's colour.
struct UiColorBlock {
  glm::vec4 normalColor{1.0f};
  glm::vec4 pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
  glm::vec4 disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
  float colorMultiplier = 1.0f;

  void VisitFields(FieldVisitor& fields);
};

// Base of the widgets that take presses (Button, Slider, Dropdown, InputField). The UI event system
// hands a press to the nearest active and enabled selectable on the pressed graphic's object or above
// it; a selectable that is not interactable takes the press and does nothing with it, so the press
// still stops there. With the colour-tint transition the target graphic (this object's graphic when
// none is set) shows the pressed or disabled colour.
class Selectable : public Component {
 public:
  static constexpr std::string_view kTypeName = "Selectable";

  bool interactable = true;
  SelectableTransition transition = SelectableTransition::ColorTint;
  UiColorBlock colors{};
  Ref<Graphic> targetGraphic{};

  void VisitFields(FieldVisitor& fields) override;

  // Interactable, enabled on an active object, and every canvas group above allows interaction.
  bool IsInteractable() const;
  bool IsPressed() const { return _pressCount > 0 && _pointerInside; }
  Graphic* TargetGraphic() const;
  // Applies the transition colour for the current state; the layout pass calls it every frame with
  // what the canvas groups above allow.
  void RefreshTint();
  void RefreshTint(bool groupsInteractable);

  // The selectable that gets presses on `graphic`, or nullptr.
  static Selectable* HandlerFor(const Graphic& graphic);

  // Pointer steps from the UI event system, in screen pixels. `over` tells whether the pointer is over
  // this selectable (its topmost graphic leads here).
  virtual void OnPointerPress(glm::vec2 screenPoint);
  virtual void OnPointerDrag(glm::vec2 screenPoint, bool over);
  virtual void OnPointerRelease(glm::vec2 screenPoint, bool over);
  virtual void OnPointerCancel();

  void OnDisable() override;
  void OnDestroy() override;

 private:
  mutable Ref<Graphic> _ownGraphic;  // the graphic on this object, when no target is set
  int _pressCount = 0;
  bool _pointerInside = false;
};

}  // namespace engine

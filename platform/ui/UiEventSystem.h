#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/core/WorldSystem.h"
#include "platform/input/PointerEvent.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiRaycaster.h"

namespace engine {

class TextMeasurer;

// Routes presses to the UI. Register it on the input system ahead of every other pointer handler: it
// takes a press that lands on a raycast target of any canvas (see UiRaycaster) and declines every
// other press, which then goes on to the gesture host. A taken press belongs to the nearest active,
// enabled selectable on the hit graphic's object or above it (Selectable::HandlerFor), or to nobody
// when there is none (a plain panel that only blocks); moves drag it and the release clicks it if the
// pointer is still over it. Pressing anywhere but on the focused input field ends its editing.
class UiEventSystem final : public WorldSystem, public PointerHandler {
 public:
  explicit UiEventSystem(World& world);
  ~UiEventSystem() override;

  bool OnPointerDown(const PointerEvent& event) override;
  void OnPointerMove(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

  // The topmost raycast target under a screen point (after bringing the layout up to date).
  UiHit RaycastAt(glm::vec2 screenPoint);
  bool IsPointerOverUi(glm::vec2 screenPoint) { return static_cast<bool>(RaycastAt(screenPoint)); }
  InputField* FocusedField() const { return _focused.Get(); }
  // Pointers currently held on the UI.
  std::size_t CapturedCount() const { return _presses.size(); }

  void OnQuit(World& world) override;

 private:
  struct Press {
    int pointerId = 0;
    Ref<Selectable> handler;
  };

  void UpdateLayout();
  Selectable* HandlerAt(glm::vec2 screenPoint);
  std::vector<Press>::iterator FindPress(int pointerId);

  World& _world;
  std::unique_ptr<TextMeasurer> _fallbackMeasurer;  // when no UiSystem is there to lend its own
  std::vector<Press> _presses;
  Ref<InputField> _focused;
};

}  // namespace engine

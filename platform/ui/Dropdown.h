#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiSprite.h"

namespace engine {

struct DropdownOption {
  std::string text{};
  UiSprite image{};

  void VisitFields(FieldVisitor& fields) { fields("text", text)("image", image); }
};

// A choice among text options. `captionText` shows the chosen option. A click opens the list on top
// of its canvas, below the drop-down (above it when there is no room below), behind which a
// transparent blocker covers the canvas: picking an option sets the value (raising onValueChanged when
// it changes) and closes the list, a press on the blocker just closes it.
//
// The list's look comes from `listTemplate`, an inactive object whose RectTransform is the list panel
// with one option row `itemTemplate` inside it (the row's first Text shows the option); the panel
// grows by one row height per further option. Without a template a plain list is made, with rows as
// tall as the drop-down.
class Dropdown final : public Selectable {
  ENGINE_COMPONENT(Dropdown)

  Ref<Text> captionText{};
  Ref<RectTransform> listTemplate{};
  Ref<RectTransform> itemTemplate{};
  std::vector<DropdownOption> options{};
  UiEvent<int> onValueChanged;

  void VisitFields(FieldVisitor& fields) override;

  int Value() const { return _value; }
  // Clamped to the options; raises onValueChanged when the value changes.
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  void RefreshShownValue();
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& texts);

  bool IsExpanded() const { return static_cast<bool>(_list); }
  void Show();
  void Hide();
  // The rows of the open list, one per option in order (empty when closed).
  std::vector<Button*> Items() const;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPointerRelease(glm::vec2 screenPoint, bool over) override;

 private:
  int Clamp(int value) const;
  void Pick(int index);
  RectTransform& BuildDefaultList(RectTransform& root, std::vector<RectTransform*>& rows);
  RectTransform* BuildTemplateList(RectTransform& root, std::vector<RectTransform*>& rows);
  void PlaceList(RectTransform& root, RectTransform& list, glm::vec2 size);
  void MakeBlocker(RectTransform& root);

  int _value = 0;
  Ref<GameObject> _blocker;
  Ref<GameObject> _list;
  std::vector<Ref<Button>> _items;
};

}  // namespace engine

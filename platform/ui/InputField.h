#pragma once

#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

namespace engine {

// A one-line text entry. `textComponent` shows the text (as '*' for passwords), `placeholder` is shown
// while the text is empty. A click focuses it and raises onFocus, where the platform's on-screen
// keyboard is opened; typed text arrives through InsertText/DeleteBackward or SetText, and EndEdit
// (the keyboard's "done", or a press anywhere else) raises onEndEdit with the final text. Number
// content types drop characters that cannot be part of a number.
class InputField final : public Selectable {
  ENGINE_COMPONENT(InputField)

  Ref<Text> textComponent{};
  Ref<Graphic> placeholder{};
  InputContentType contentType = InputContentType::Standard;
  int characterLimit = 0;  // 0: no limit
  UiEvent<std::string> onValueChanged;
  UiEvent<std::string> onEndEdit;
  UiEvent<> onFocus;

  void VisitFields(FieldVisitor& fields) override;

  const std::string& GetText() const { return _text; }
  // Filtered and cut to the limit; raises onValueChanged when the text changes.
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);

  bool IsFocused() const { return _focused; }
  void Focus();
  // Typing while focused: appends at the end / removes the last character.
  void InsertText(std::string_view typed);
  void DeleteBackward();
  // Leaves editing (when focused) and raises onEndEdit.
  void EndEdit();

  void Awake() override;
  void OnDisable() override;
  void OnPointerRelease(glm::vec2 screenPoint, bool over) override;

 private:
  std::string Accept(std::string_view text) const;
  void UpdateLabel();

  std::string _text;
  bool _focused = false;
};

}  // namespace engine

/*
 * Keeps a single line of text that passes the content type's filter and the character limit, and
 * mirrors it into the label and the placeholder. Typing, deleting and direct assignment go through
 * SetText, which filters, stores, updates the label and then raises the change event. Focus gates
 * typing and deleting, and EndEdit reports the text once per focus.
 */
#include "platform/ui/InputField.h"

#include "platform/core/Fields.h"

namespace engine {
namespace {

// Keeps whole UTF-8 characters: the first `count` of them.
std::string FirstCharacters(std::string_view text, int count) {
  int seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // Cutting at the lead byte of the first unwanted character splits nothing: with a count of 2,
    // "aéb" is cut at byte 3, after the two bytes of "é".
    if (seen == count) return std::string(text.substr(0, i));
    ++seen;
  }
  return std::string(text);
}

}  // namespace

void InputField::VisitFields(FieldVisitor& fields) {
  Selectable::VisitFields(fields);
  fields("textComponent", textComponent)("placeholder", placeholder)("contentType", contentType)(
      "characterLimit", characterLimit)("text", _text);
}

std::string InputField::Accept(std::string_view text) const {
  std::string accepted;
  for (char c : text) {
    const bool digit = c >= '0' && c <= '9';
    switch (contentType) {
      case InputContentType::IntegerNumber:
        // The sign is tested against what has been accepted so far, not the raw input: "a-1-2"
        // becomes "-12".
        if (digit || (c == '-' && accepted.empty())) accepted += c;
        break;
      case InputContentType::DecimalNumber:
        if (digit || (c == '-' && accepted.empty()) || (c == '.' && accepted.find('.') == std::string::npos))
          accepted += c;
        break;
      default:
        if (c != '\n' && c != '\r') accepted += c;  // one line
    }
  }
  return characterLimit > 0 ? FirstCharacters(accepted, characterLimit) : accepted;
}

void InputField::SetText(std::string_view text) {
  std::string accepted = Accept(text);
  // Compared after filtering, so typing a refused character raises no event.
  if (accepted == _text) return;
  _text = std::move(accepted);
  UpdateLabel();
  onValueChanged.Invoke(_text);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
  _text = Accept(text);
  UpdateLabel();
}

void InputField::UpdateLabel() {
  if (Text* label = textComponent.Get()) {
    if (contentType == InputContentType::Password) {
      // One star per character, not per byte.
      int characters = 0;
      for (char c : _text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
      label->text.assign(static_cast<std::size_t>(characters), '*');
    } else {
      label->text = _text;
    }
    // Tags typed by the player are shown as typed.
    label->richText = false;
  }
  if (Graphic* hint = placeholder.Get()) hint->SetEnabled(_text.empty());
}

void InputField::Focus() {
  // A second click while focused does not raise onFocus again.
  if (_focused || !IsInteractable()) return;
  _focused = true;
  onFocus.Invoke();
}

void InputField::InsertText(std::string_view typed) {
  if (_focused) SetText(_text + std::string(typed));
}

void InputField::DeleteBackward() {
  if (!_focused || _text.empty()) return;
  // Steps back over continuation bytes to the character's lead byte, so a multi-byte character
  // goes as a whole.
  std::size_t cut = _text.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(_text[cut]) & 0xC0) == 0x80) --cut;
  SetText(std::string_view(_text).substr(0, cut));
}

void InputField::EndEdit() {
  if (!_focused) return;
  // Cleared before the event, so a handler that disables the field or calls EndEdit again does not
  // raise it twice.
  _focused = false;
  onEndEdit.Invoke(_text);
}

void InputField::Awake() {
  // The field visitor reaches `_text` directly, so it is filtered here, without an event.
  _text = Accept(_text);
  UpdateLabel();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  EndEdit();
}

void InputField::OnPointerRelease(glm::vec2 screenPoint, bool over) {
  Selectable::OnPointerRelease(screenPoint, over);
  if (over) Focus();
}

}  // namespace engine

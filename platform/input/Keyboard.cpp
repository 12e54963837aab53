/*
 * Edits a UTF-8 string from typed text and keys while open, and keeps the text readable after
 * closing. Open, SetText and OnText all add text through Append, which enforces the character
 * limit. Return, Escape and Close end in Finish, which sets the status and stops SDL text input if
 * this object started it.
 */
#include "platform/input/Keyboard.h"

#include <SDL.h>

namespace engine {
namespace {

bool IsContinuationByte(char c) {
  // UTF-8 bytes after a character's first have the form 10xxxxxx.
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t CodePoints(std::string_view text) {
  std::size_t count = 0;
  for (char c : text)
    if (!IsContinuationByte(c)) ++count;
  return count;
}

}  // namespace

Keyboard::~Keyboard() {
  if (_textInputStarted && SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

bool Keyboard::Open(std::string text, KeyboardSettings settings) {
  // Must precede Append, which reads the new character limit.
  _settings = std::move(settings);
  _text.clear();
  Append(text);
  _status = KeyboardStatus::Visible;
  _active = true;
  // Without SDL video (headless runs and tests) there is nothing to show; typed text comes from the source.
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    SDL_StartTextInput();
    _textInputStarted = true;
  }
  return true;
}

void Keyboard::Close() {
  if (_active) Finish(KeyboardStatus::Canceled);
}

void Keyboard::SetText(std::string text) {
  _text.clear();
  Append(text);
}

void Keyboard::OnText(std::string_view text) {
  if (_active) Append(text);
}

void Keyboard::OnKey(InputKey key) {
  if (!_active) return;
  switch (key) {
    case InputKey::Return:
      Finish(KeyboardStatus::Done);
      break;
    case InputKey::Escape:
      Finish(KeyboardStatus::Canceled);
      break;
    case InputKey::Backspace:
      while (!_text.empty() && IsContinuationByte(_text.back())) _text.pop_back();
      // Removes the lead byte once the loop has taken the rest: for C3 A9 the loop pops A9 and
      // this pops C3.
      if (!_text.empty()) _text.pop_back();
      break;
    case InputKey::None:
      break;
  }
}

void Keyboard::Finish(KeyboardStatus status) {
  _status = status;
  _active = false;
  if (_textInputStarted && SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
  _textInputStarted = false;
}

void Keyboard::Append(std::string_view text) {
  const int limit = _settings.characterLimit;
  if (limit <= 0) {
    _text += text;
    return;
  }
  // Whole characters only: a multi-byte character either fits or is dropped.
  std::size_t room = static_cast<std::size_t>(limit) - std::min<std::size_t>(CodePoints(_text), limit);
  std::size_t end = 0;
  while (end < text.size()) {
    if (!IsContinuationByte(text[end])) {
      // Stops at the start of a character, never inside one. With limit 5 and "abcd" held, room is
      // 1: a two-byte character is added whole and whatever follows it is dropped.
      if (room == 0) break;
      --room;
    }
    ++end;
  }
  _text.append(text.substr(0, end));
}

}  // namespace engine

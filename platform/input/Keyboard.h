#pragma once

#include <string>
#include <string_view>

#include "platform/input/InputEvent.h"

namespace engine {

enum class KeyboardType {
  Default,
  Ascii,
  NumbersAndPunctuation,
  Url,
  NumberPad,
  PhonePad,
  NamePhonePad,
  Email
};

// How the platform's keyboard should look and behave. The desktop and headless keyboards only enforce
// the character limit; the rest is kept for platforms whose keyboards use it.
struct KeyboardSettings {
  KeyboardType type = KeyboardType::Default;
  bool autocorrection = true;
  bool multiline = false;  // Return still finishes the text: there is no newline key on our keyboards
  bool secure = false;
  bool alert = false;
  std::string placeholder{};
  int characterLimit = 0;  // in characters (code points); 0 for no limit
};

enum class KeyboardStatus { Visible, Done, Canceled };

// The on-screen keyboard. The input system owns one and feeds it the frame's typed text and keys while it
// is open: Return closes it as Done, Escape (or the back key) as Canceled, Backspace deletes the last
// character. Opening starts SDL text input (which shows the on-screen keyboard on phones) when SDL video
// is running; headless, the same text arrives through the scripted input source.
class Keyboard {
 public:
  Keyboard() = default;
  ~Keyboard();
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  // Opens (or re-opens) the keyboard on `text`; status becomes Visible. True when a keyboard is open.
  bool Open(std::string text, KeyboardSettings settings = {});
  // Hides it without a result: Canceled.
  void Close();

  bool IsActive() const { return _active; }
  // Before the first Open: Canceled.
  KeyboardStatus Status() const { return _status; }
  const std::string& Text() const { return _text; }
  void SetText(std::string text);
  const KeyboardSettings& Settings() const { return _settings; }

  // Input from the input system; ignored while closed.
  void OnText(std::string_view text);
  void OnKey(InputKey key);

 private:
  void Finish(KeyboardStatus status);
  void Append(std::string_view text);

  std::string _text;
  KeyboardSettings _settings;
  KeyboardStatus _status = KeyboardStatus::Canceled;
  bool _active = false;
  bool _textInputStarted = false;
};

}  // namespace engine

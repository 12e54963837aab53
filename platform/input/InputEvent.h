#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

namespace engine {

// The keys the on-screen keyboard reacts to; other keys never reach the input system.
enum class InputKey { None, Return, Escape, Backspace };

// One raw input event as a source delivers it, before any routing: what a recording holds. Pointer
// positions are window pixels, origin bottom-left, y up (as PointerEvent); sizes are drawable pixels.
struct InputEvent {
  enum class Kind {
    PointerDown,
    PointerMove,
    PointerUp,
    PointerCancel,
    Text,
    Key,
    Resize,
    Quit,
    Pause,
    Resume
  };

  Kind kind = Kind::PointerDown;
  int pointerId = 0;              // pointer kinds; 0 is the mouse (or the script's default finger)
  glm::vec2 position{0.0f};       // pointer kinds
  std::string text{};             // Text: UTF-8
  InputKey key = InputKey::None;  // Key
  glm::ivec2 size{0};             // Resize

  static InputEvent Down(int pointerId, glm::vec2 position) {
    return Pointer(Kind::PointerDown, pointerId, position);
  }
  static InputEvent Move(int pointerId, glm::vec2 position) {
    return Pointer(Kind::PointerMove, pointerId, position);
  }
  static InputEvent Up(int pointerId, glm::vec2 position) {
    return Pointer(Kind::PointerUp, pointerId, position);
  }
  static InputEvent Cancel(int pointerId, glm::vec2 position) {
    return Pointer(Kind::PointerCancel, pointerId, position);
  }
  static InputEvent TextTyped(std::string text) {
    InputEvent event;
    event.kind = Kind::Text;
    event.text = std::move(text);
    return event;
  }
  static InputEvent KeyPressed(InputKey key) {
    InputEvent event;
    event.kind = Kind::Key;
    event.key = key;
    return event;
  }
  static InputEvent Resized(glm::ivec2 size) {
    InputEvent event;
    event.kind = Kind::Resize;
    event.size = size;
    return event;
  }
  static InputEvent Of(Kind kind) {
    InputEvent event;
    event.kind = kind;
    return event;
  }

  bool IsPointer() const { return kind <= Kind::PointerCancel; }
  bool operator==(const InputEvent&) const = default;

 private:
  static InputEvent Pointer(Kind kind, int pointerId, glm::vec2 position) {
    InputEvent event;
    event.kind = kind;
    event.pointerId = pointerId;
    event.position = position;
    return event;
  }
};

// An event with the number of the frame (World time's FrameCount, first frame 1) it belongs to.
struct TimedInputEvent {
  std::int64_t frame = 0;
  InputEvent event;
  bool operator==(const TimedInputEvent&) const = default;
};

}  // namespace engine

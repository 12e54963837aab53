#pragma once

#include <glm/glm.hpp>

namespace engine {

// One finger (or the mouse, which acts as one finger) going down, moving or going up. Positions are in
// window pixels with the origin at the bottom-left corner and y growing upwards.
struct PointerEvent {
  enum class Kind { Down, Move, Up, Cancel };
  Kind kind = Kind::Down;
  int pointerId = 0;
  glm::vec2 position{0.0f};
};

// Something that takes pointer presses: the UI event system first, then the gesture host. The input
// system offers each press (Down) to its handlers in order; the first that accepts it captures that
// pointer and gets its moves and its release, nobody else does.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  // True to capture the pointer.
  virtual bool OnPointerDown(const PointerEvent& event) = 0;
  virtual void OnPointerMove(const PointerEvent& event) = 0;
  // Up or Cancel.
  virtual void OnPointerUp(const PointerEvent& event) = 0;
};

}  // namespace engine

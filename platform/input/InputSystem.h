#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/WorldSystem.h"
#include "platform/input/GestureHost.h"
#include "platform/input/InputSource.h"
#include "platform/input/Keyboard.h"
#include "platform/input/PointerEvent.h"

namespace engine {

class InputRecorder;

// One pointer the input system knows about this frame: held now, or released during this frame.
struct PointerState {
  int id = 0;
  glm::vec2 position{0.0f};
  glm::vec2 downPosition{0.0f};
  bool held = false;
  bool wentDown = false;  // during this frame
  bool wentUp = false;    // during this frame (released or cancelled)
};

// Reads input at the start of every frame (BeginFrame) and makes it available to the rest of the frame.
// For each raw event from the source, in order: the recorder (if any) writes it; pointer events update the
// pointer state and are routed to the pointer handlers; text and keys go to the keyboard; Resize sets the
// world's screen size, Quit requests quitting, Pause / Resume pause the world (pausing also cancels every
// held pointer: the finger that sent the app away will not be seen lifting). Then the gesture host
// reports the frame's movement.
//
// Routing: a Down is offered to the handlers from the highest priority down (equal priorities in the
// order added); the first that accepts captures that pointer and alone gets its moves and its Up or
// Cancel. Moves and releases of pointers nobody captured go nowhere. The gesture host is a handler at
// kGesturePriority, so it gets the presses the UI (at kUiPriority) declined.
class InputSystem : public WorldSystem {
 public:
  static constexpr int kUiPriority = 100;
  static constexpr int kGesturePriority = 0;

  // `source` may be null: no input at all.
  explicit InputSystem(std::unique_ptr<InputSource> source = nullptr);
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  void BeginFrame(World& world) override;
  void OnQuit(World& world) override;

  InputSource* Source() const { return _source.get(); }
  void SetRecorder(std::unique_ptr<InputRecorder> recorder);
  InputRecorder* Recorder() const { return _recorder.get(); }

  // The handler must stay alive until removed. Adding one twice only changes its priority.
  void AddHandler(PointerHandler& handler, int priority);
  // Drops the handler and its captures (its pointers then go nowhere until they lift). Safe from inside
  // a handler's own callback.
  void RemoveHandler(PointerHandler& handler);

  // --- state for the rest of the frame ---
  // Pointers that were down at some moment of this frame: held at its end, or released during it, so a
  // tap shorter than a frame still counts once. The mouse's left button counts as one finger.
  int TouchCount() const;
  // The mouse's left button (pointer 0) was down at some moment of this frame.
  bool PrimaryButtonHeld() const;
  bool IsHeld(int pointerId) const;
  bool WentDown(int pointerId) const;
  bool WentUp(int pointerId) const;
  bool AnyWentDown() const;
  bool AnyWentUp() const;
  // Last known position of a pointer that is held or was released this frame.
  std::optional<glm::vec2> PointerPosition(int pointerId) const;
  const std::vector<PointerState>& Pointers() const { return _pointers; }
  // This frame's raw events, as processed.
  const std::vector<InputEvent>& FrameEvents() const { return _frameEvents; }

  GestureHost& Gestures() { return _gestures; }
  Keyboard& GetKeyboard() { return _keyboard; }

 private:
  struct HandlerEntry {
    PointerHandler* handler;
    int priority;
    std::uint64_t id;  // stable across removals, so a dispatch can tell a removed handler from a live one
  };
  struct Capture {
    int pointerId;
    std::uint64_t handlerId;
  };

  void StartFrame();
  void Process(World& world, const InputEvent& event);
  void ProcessPointer(const InputEvent& event);
  void PointerDown(const PointerEvent& event);
  void PointerMove(const PointerEvent& event);
  void PointerUp(const PointerEvent& event);
  void CancelAllPointers();
  PointerState* FindPointer(int pointerId);
  const PointerState* FindPointer(int pointerId) const;
  PointerHandler* FindHandler(std::uint64_t id) const;
  PointerHandler* CaptorOf(int pointerId) const;
  void ReleaseCapture(int pointerId);

  std::unique_ptr<InputSource> _source;
  std::unique_ptr<InputRecorder> _recorder;
  std::vector<InputEvent> _frameEvents;
  std::vector<PointerState> _pointers;
  std::vector<HandlerEntry> _handlers;  // sorted: highest priority first, then order added
  std::vector<Capture> _captures;
  std::uint64_t _nextHandlerId = 0;
  std::int64_t _frame = 0;
  GestureHost _gestures;
  Keyboard _keyboard;
};

}  // namespace engine

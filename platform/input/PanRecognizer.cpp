/*
 * Recognizes a one-pointer drag and reports it through stateUpdated. Moves only add to _pending;
 * the end of the input frame turns the sum into one Executing report, so several moves in a frame
 * raise one event. The pan begins once the pointer is far enough from where it went down, and ends
 * on release.
 */
#include "platform/input/PanRecognizer.h"

namespace engine {

void PanRecognizer::OnPointerDown(const PointerEvent& event) {
  // Further fingers are ignored while one is tracked.
  if (_pointer) return;
  _pointer = event.pointerId;
  _down = _position = event.position;
  _pending = _delta = _total = glm::vec2(0.0f);
  _state = GestureState::Possible;
  if (_threshold <= 0.0f) Begin();
}

void PanRecognizer::OnPointerMove(const PointerEvent& event) {
  if (_pointer != event.pointerId) return;
  _pending += event.position - _position;
  _position = event.position;
  if (_state == GestureState::Possible && glm::length(_position - _down) >= _threshold) Begin();
}

void PanRecognizer::OnPointerUp(const PointerEvent& event) {
  if (_pointer != event.pointerId) return;
  if (!IsRunning()) {
    _pointer.reset();
    Report(GestureState::Failed, glm::vec2(0.0f));
    return;
  }
  // A cancelled pointer's position says nothing about where the finger went.
  if (event.kind != PointerEvent::Kind::Cancel) {
    _pending += event.position - _position;
    _position = event.position;
    // Delivers this frame's remaining movement before Ended, since the pointer is forgotten next.
    ReportMovement();
  }
  Finish(GestureState::Ended);
}

void PanRecognizer::OnInputFrameEnd() {
  ReportMovement();
}

void PanRecognizer::Cancel() {
  if (!_pointer) return;
  const bool running = IsRunning();
  _pointer.reset();
  // Listeners that never heard Began are not told of the cancel.
  if (running)
    Report(GestureState::Cancelled, glm::vec2(0.0f));
  else
    _state = GestureState::Possible;
}

void PanRecognizer::Begin() {
  // Travel up to this point is not reported. With threshold 10, a move from x 0 to 12 begins with
  // total 0; moving on to 15 reports delta 3 and total 3.
  _start = _position;
  _pending = _total = glm::vec2(0.0f);
  Report(GestureState::Began, glm::vec2(0.0f));
}

void PanRecognizer::ReportMovement() {
  if (!IsRunning() || _pending == glm::vec2(0.0f)) return;
  const glm::vec2 moved = _pending;
  // Cleared before raising, so the same movement is not reported twice.
  _pending = glm::vec2(0.0f);
  // Measured from the start rather than summed, so long pans do not drift.
  _total = _position - _start;
  Report(GestureState::Executing, moved);
}

void PanRecognizer::Finish(GestureState state) {
  _pointer.reset();
  Report(state, glm::vec2(0.0f));
}

void PanRecognizer::Report(GestureState state, glm::vec2 delta) {
  _state = state;
  _delta = delta;
  stateUpdated.Raise(*this);
}

}  // namespace engine

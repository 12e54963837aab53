#pragma once

#include "platform/input/PointerEvent.h"

namespace engine {

// The states a gesture goes through. Possible: waiting (no touch yet, or a touch that has not travelled
// far enough to begin). Began and Executing while it runs; it finishes as Ended (the finger lifted, or was
// taken away by the system), Failed (lifted before it began) or Cancelled (stopped by code).
enum class GestureState { Possible, Began, Executing, Ended, Failed, Cancelled };

const char* GestureStateName(GestureState state);

// A recogniser fed by the GestureHost with every pointer the host captured.
class GestureRecognizer {
 public:
  virtual ~GestureRecognizer() = default;
  virtual void OnPointerDown(const PointerEvent& event) = 0;
  virtual void OnPointerMove(const PointerEvent& event) = 0;
  // Up or Cancel.
  virtual void OnPointerUp(const PointerEvent& event) = 0;
  // After all of a frame's input was routed: report what the frame's moves added up to.
  virtual void OnInputFrameEnd() {}
  // Stops a running gesture (Cancelled) and forgets its pointer; nothing happens when none runs.
  virtual void Cancel() = 0;
};

}  // namespace engine

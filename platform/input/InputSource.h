#pragma once

#include <cstdint>
#include <vector>

#include "platform/input/InputEvent.h"

namespace engine {

// Where the input system gets its raw events: the SDL event queue, a test script or a recording.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Appends, oldest first, the events that belong to `frame` (and any still owed from earlier frames).
  // Called once per frame from BeginFrame; never blocks.
  virtual void Collect(std::int64_t frame, std::vector<InputEvent>& events) = 0;
};

}  // namespace engine

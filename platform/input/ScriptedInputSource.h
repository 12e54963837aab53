#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/InputSource.h"

namespace engine {

// Input for headless runs and tests: events queued with the frame they happen in, delivered through the
// same path a player's input takes. Frames count as World time's FrameCount (the first frame is 1);
// events of one frame come out in the order they were added. Positions are pixels, origin bottom-left.
//   script.Press(2, {100, 100}).MoveTo(3, {100, 160}).Release(4, {100, 160});
//   script.Drag(2, {100, 100}, {100, 400}, 3);   // the same shape, in one call
class ScriptedInputSource : public InputSource {
 public:
  ScriptedInputSource& Add(std::int64_t frame, InputEvent event);
  ScriptedInputSource& Press(std::int64_t frame, glm::vec2 position, int pointerId = 0);
  ScriptedInputSource& MoveTo(std::int64_t frame, glm::vec2 position, int pointerId = 0);
  ScriptedInputSource& Release(std::int64_t frame, glm::vec2 position, int pointerId = 0);
  ScriptedInputSource& CancelPointer(std::int64_t frame, glm::vec2 position, int pointerId = 0);
  // Press at `from` on `frame`; then one move per frame along the straight line, reaching `to` on
  // `frame + frames`; release at `to` on the frame after that. Returns the frame of the release.
  std::int64_t Drag(std::int64_t frame, glm::vec2 from, glm::vec2 to, int frames, int pointerId = 0);
  ScriptedInputSource& Type(std::int64_t frame, std::string text);
  ScriptedInputSource& PressKey(std::int64_t frame, InputKey key);
  ScriptedInputSource& Resize(std::int64_t frame, glm::ivec2 size);
  ScriptedInputSource& Quit(std::int64_t frame);
  ScriptedInputSource& Pause(std::int64_t frame);
  ScriptedInputSource& Resume(std::int64_t frame);

  void Collect(std::int64_t frame, std::vector<InputEvent>& events) override;

  std::size_t PendingCount() const { return _events.size() - _next; }
  bool IsFinished() const { return PendingCount() == 0; }

 private:
  std::vector<TimedInputEvent> _events;  // sorted by frame, stable
  std::size_t _next = 0;
};

}  // namespace engine

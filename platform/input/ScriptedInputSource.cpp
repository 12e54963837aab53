/*
 * Keeps events sorted by frame and releases them as frames are collected. The helpers named after
 * an event build it and pass it to Add, which finds its place, and Drag is a series of those
 * calls. Collect advances _next over what it delivers, and Add searches only from _next on, so
 * more events can be queued between frames.
 */
#include "platform/input/ScriptedInputSource.h"

#include <algorithm>

namespace engine {

ScriptedInputSource& ScriptedInputSource::Add(std::int64_t frame, InputEvent event) {
  // upper_bound puts a new event behind those of the same frame: with frames 2, 4, 4 waiting,
  // another 4 goes last and a 3 goes between the 2 and the first 4. An event for a frame already
  // past lands at the front of the waiting ones and comes out at the next Collect.
  const auto at =
      std::upper_bound(_events.begin() + static_cast<std::ptrdiff_t>(_next), _events.end(), frame,
                       [](std::int64_t value, const TimedInputEvent& timed) { return value < timed.frame; });
  _events.insert(at, TimedInputEvent{frame, std::move(event)});
  return *this;
}

ScriptedInputSource& ScriptedInputSource::Press(std::int64_t frame, glm::vec2 position, int pointerId) {
  return Add(frame, InputEvent::Down(pointerId, position));
}

ScriptedInputSource& ScriptedInputSource::MoveTo(std::int64_t frame, glm::vec2 position, int pointerId) {
  return Add(frame, InputEvent::Move(pointerId, position));
}

ScriptedInputSource& ScriptedInputSource::Release(std::int64_t frame, glm::vec2 position, int pointerId) {
  return Add(frame, InputEvent::Up(pointerId, position));
}

ScriptedInputSource& ScriptedInputSource::CancelPointer(std::int64_t frame, glm::vec2 position,
                                                        int pointerId) {
  return Add(frame, InputEvent::Cancel(pointerId, position));
}

std::int64_t ScriptedInputSource::Drag(std::int64_t frame, glm::vec2 from, glm::vec2 to, int frames,
                                       int pointerId) {
  // With 0 or less the loop would not run and the pointer would be released at `to` without having
  // moved there.
  frames = std::max(frames, 1);
  Press(frame, from, pointerId);
  for (int step = 1; step <= frames; ++step) {
    // The last step lands exactly on `to`, whatever the rounding of the ones before.
    const glm::vec2 at = step == frames ? to : from + (to - from) * (static_cast<float>(step) / frames);
    MoveTo(frame + step, at, pointerId);
  }
  Release(frame + frames + 1, to, pointerId);
  return frame + frames + 1;
}

ScriptedInputSource& ScriptedInputSource::Type(std::int64_t frame, std::string text) {
  return Add(frame, InputEvent::TextTyped(std::move(text)));
}

ScriptedInputSource& ScriptedInputSource::PressKey(std::int64_t frame, InputKey key) {
  return Add(frame, InputEvent::KeyPressed(key));
}

ScriptedInputSource& ScriptedInputSource::Resize(std::int64_t frame, glm::ivec2 size) {
  return Add(frame, InputEvent::Resized(size));
}

ScriptedInputSource& ScriptedInputSource::Quit(std::int64_t frame) {
  return Add(frame, InputEvent::Of(InputEvent::Kind::Quit));
}

ScriptedInputSource& ScriptedInputSource::Pause(std::int64_t frame) {
  return Add(frame, InputEvent::Of(InputEvent::Kind::Pause));
}

ScriptedInputSource& ScriptedInputSource::Resume(std::int64_t frame) {
  return Add(frame, InputEvent::Of(InputEvent::Kind::Resume));
}

void ScriptedInputSource::Collect(std::int64_t frame, std::vector<InputEvent>& events) {
  while (_next < _events.size() && _events[_next].frame <= frame) events.push_back(_events[_next++].event);
  // Keep the queue from growing without bound in long scripted runs.
  if (_next == _events.size()) {
    // Both go back together: PendingCount subtracts _next from the size and Add offsets begin() by
    // it, so it must never exceed the size.
    _events.clear();
    _next = 0;
  }
}

}  // namespace engine

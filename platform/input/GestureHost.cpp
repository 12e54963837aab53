/*
 * Keeps a list of gesture recognisers and passes pointer events on to them, while tracking the
 * last position of each finger that is down. Events go through ForEach, so the list may change
 * during a callback; EndInputFrame follows once the frame's events are in.
 */
#include "platform/input/GestureHost.h"

#include <algorithm>

namespace engine {

void GestureHost::Add(std::shared_ptr<GestureRecognizer> recognizer) {
  if (!recognizer) return;
  if (std::find(_recognizers.begin(), _recognizers.end(), recognizer) != _recognizers.end()) return;
  _recognizers.push_back(std::move(recognizer));
}

void GestureHost::Remove(const GestureRecognizer& recognizer) {
  const auto found = std::find_if(_recognizers.begin(), _recognizers.end(),
                                  [&](const auto& candidate) { return candidate.get() == &recognizer; });
  if (found == _recognizers.end()) return;
  // Keep it alive through its own Cancelled report, which may remove other recognisers.
  const std::shared_ptr<GestureRecognizer> removed = *found;
  // Taken out before Cancel runs, so that its callbacks find it already gone and a ForEach in
  // progress skips it.
  _recognizers.erase(found);
  removed->Cancel();
}

void GestureHost::Clear() {
  // The list is emptied before the first Cancel, so a recogniser added by a Cancelled callback
  // goes into the fresh list and stays.
  const auto removed = std::move(_recognizers);
  _recognizers.clear();
  for (const auto& recognizer : removed) recognizer->Cancel();
}

std::vector<glm::vec2> GestureHost::TouchMarkers() const {
  std::vector<glm::vec2> markers;
  if (!_showMarkers) return markers;
  for (const auto& touch : _touches) markers.push_back(touch.second);
  return markers;
}

bool GestureHost::OnPointerDown(const PointerEvent& event) {
  SetTouch(event.pointerId, event.position);
  ForEach([&](GestureRecognizer& recognizer) { recognizer.OnPointerDown(event); });
  return true;
}

void GestureHost::OnPointerMove(const PointerEvent& event) {
  SetTouch(event.pointerId, event.position);
  ForEach([&](GestureRecognizer& recognizer) { recognizer.OnPointerMove(event); });
}

void GestureHost::OnPointerUp(const PointerEvent& event) {
  // The finger is dropped before the recognisers hear of it, so a callback that reads the markers
  // no longer sees it.
  std::erase_if(_touches, [&](const auto& touch) { return touch.first == event.pointerId; });
  ForEach([&](GestureRecognizer& recognizer) { recognizer.OnPointerUp(event); });
}

void GestureHost::EndInputFrame() {
  ForEach([](GestureRecognizer& recognizer) { recognizer.OnInputFrameEnd(); });
}

bool GestureHost::Contains(const GestureRecognizer& recognizer) const {
  return std::any_of(_recognizers.begin(), _recognizers.end(),
                     [&](const auto& candidate) { return candidate.get() == &recognizer; });
}

// One entry is kept per pointer id: a known id is updated in place, and an unknown one is
// appended, even when it first shows up in a move.
void GestureHost::SetTouch(int pointerId, glm::vec2 position) {
  for (auto& touch : _touches)
    if (touch.first == pointerId) {
      touch.second = position;
      return;
    }
  _touches.emplace_back(pointerId, position);
}

}  // namespace engine

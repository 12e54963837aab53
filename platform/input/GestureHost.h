#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/GestureRecognizer.h"
#include "platform/input/PointerEvent.h"

namespace engine {

// The bottom of the pointer routing: the input system offers it every press that no handler above it
// (the UI) took, and it takes them all, feeding its recognisers. The input system owns one
// (InputSystem::Gestures()); recognisers are shared with whoever listens to them.
class GestureHost : public PointerHandler {
 public:
  // Adding one already present does nothing. A recogniser added while a finger is down only sees later
  // presses.
  void Add(std::shared_ptr<GestureRecognizer> recognizer);
  // Cancels it (a running gesture reports Cancelled) and drops it.
  void Remove(const GestureRecognizer& recognizer);
  void Clear();
  std::size_t Count() const { return _recognizers.size(); }

  // Touch markers: the positions of the fingers the host holds, for the renderer to draw. Off by default;
  // TouchMarkers() is empty while they are off.
  void ShowTouchMarkers(bool show) { _showMarkers = show; }
  bool TouchMarkersShown() const { return _showMarkers; }
  std::vector<glm::vec2> TouchMarkers() const;

  bool OnPointerDown(const PointerEvent& event) override;
  void OnPointerMove(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  // Called by the input system once all of a frame's input was routed.
  void EndInputFrame();

 private:
  // Recognisers may add or remove recognisers from their callbacks: iterate over a copy, and skip the
  // ones removed meanwhile. The copy reuses one buffer (a nested call, which finds it taken, makes its
  // own), so routing a frame allocates nothing.
  template <class Call>
  void ForEach(Call call) {
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers = std::move(_iterating);
    recognizers.assign(_recognizers.begin(), _recognizers.end());
    for (const auto& recognizer : recognizers)
      if (Contains(*recognizer)) call(*recognizer);
    recognizers.clear();
    _iterating = std::move(recognizers);
  }
  bool Contains(const GestureRecognizer& recognizer) const;
  void SetTouch(int pointerId, glm::vec2 position);

  std::vector<std::shared_ptr<GestureRecognizer>> _recognizers;
  std::vector<std::pair<int, glm::vec2>> _touches;
  std::vector<std::shared_ptr<GestureRecognizer>> _iterating;
  bool _showMarkers = false;
};

}  // namespace engine

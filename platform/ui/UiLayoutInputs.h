#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class CanvasGroup;
class RectTransform;
struct UiParts;

// A fingerprint of what the layout pass reads from the UI's public fields: texts and sprites (their
// preferred sizes), layout groups, layout elements and fitters, sliders, selectables and canvas groups
// (transition colours), canvases and their scalers. Game code sets those fields directly, so a change
// shows only by comparison: the UI system compares this fingerprint, with the world's structure and
// layout versions, to decide whether a frame needs the layout pass at all.
class UiLayoutInputs {
 public:
  // What to watch: the root canvases a pass laid out, the rectangles it visited and the canvas groups
  // above the canvases. Valid while the world's structure version stands (nothing was destroyed).
  void Collect(const std::vector<Canvas*>& roots, const std::vector<RectTransform*>& visited);
  std::uint64_t Fingerprint() const;

 private:
  std::vector<Canvas*> _roots;
  std::vector<const UiParts*> _parts;
  std::vector<const CanvasGroup*> _groupsAbove;
};

}  // namespace engine

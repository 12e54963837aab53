#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class RectTransform;

// A fingerprint of what the layout pass reads from the UI's public fields: texts and sprites (their
// preferred sizes), layout groups, layout elements and fitters, sliders, selectables and canvas groups
// (transition colours), canvases and their scalers. Those fields are set directly by game code, so a
// change shows only by comparison: the UI system compares this fingerprint, together with the world's
// structure and layout versions, to decide whether a frame needs the layout pass at all.
class UiLayoutInputs {
 public:
  // The fingerprint of the rectangles the last pass visited, under the root canvases it laid out.
  static std::uint64_t Of(const std::vector<Canvas*>& roots, const std::vector<RectTransform*>& visited);
};

}  // namespace engine

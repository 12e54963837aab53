#pragma once

#include <unordered_map>
#include <vector>

#include "platform/ui/CanvasGroup.h"

namespace engine {

class Canvas;
class ContentSizeFitter;
class RectTransform;
class TextMeasurer;
class World;

// Layout sizes of an element along one axis, in canvas units.
struct UiAxisSizes {
  float min = 0.0f;
  float preferred = 0.0f;
  float flexible = 0.0f;
};

// The layout pass, run once per frame before drawing (and before hit testing a press): top-down over
// each root canvas it sizes elements with a ContentSizeFitter, places every RectTransform's Transform,
// lets layout groups arrange their children, points slider fills and handles at their values and
// refreshes the selectables' transition colours. Preferred sizes are measured bottom-up on demand and
// kept for the rest of the pass.
class UiLayout {
 public:
  explicit UiLayout(TextMeasurer& measurer) : _measurer(measurer) {}

  // Lays out every active, enabled root canvas of the world.
  static void Run(World& world, TextMeasurer& measurer);
  void LayoutCanvas(Canvas& canvas);
  // Every rectangle the pass visits is added to `visited` (null: none are kept).
  void KeepVisited(std::vector<RectTransform*>* visited) { _visited = visited; }

  // What `element` asks of its parent's layout group along `axis` (0 = x, 1 = y).
  UiAxisSizes Sizes(RectTransform& element, int axis);
  // The active children of `parent` that its layout group arranges.
  static std::vector<RectTransform*> LayoutChildren(const RectTransform& parent);

 private:
  void Visit(RectTransform& rect, CanvasGroupState state);
  void Fit(RectTransform& rect, const ContentSizeFitter& fitter);
  UiAxisSizes Measure(RectTransform& element, int axis);

  TextMeasurer& _measurer;
  float _pixelScale = 1.0f;
  std::vector<RectTransform*>* _visited = nullptr;
  std::unordered_map<const RectTransform*, UiAxisSizes> _sizes[2];
};

}  // namespace engine

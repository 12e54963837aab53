#pragma once

#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/WorldSystem.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/UiDrawList.h"

namespace engine {

class Canvas;

// Lays out the UI and builds its draw lists once per frame, in the systems' Render step; add it
// before the system that draws the lists. Texts are measured by the renderer's measurer once it is
// set, by an estimate until then.
class UiSystem final : public WorldSystem {
 public:
  explicit UiSystem(std::unique_ptr<TextMeasurer> measurer = nullptr);

  void SetTextMeasurer(std::unique_ptr<TextMeasurer> measurer);
  TextMeasurer& Measurer() { return *_measurer; }

  void Render(World& world) override;
  // The layout pass alone (the event system runs it before hit testing a press).
  void Layout(World& world);
  // Layout, then the draw lists of every active root canvas, lowest sorting order first (equal orders
  // in hierarchy order).
  void Update(World& world);
  const std::vector<UiDrawList>& DrawLists() const { return _lists; }

  // The active, enabled root canvases in hierarchy order. Canvases announce themselves when enabled,
  // so finding them does not mean walking every object of the scene each frame.
  std::vector<Canvas*> RootCanvases(World& world);
  void Track(Canvas& canvas);

 private:
  std::unique_ptr<TextMeasurer> _measurer;
  std::vector<UiDrawList> _lists;
  std::vector<Ref<Canvas>> _canvases;
  bool _scanned = false;  // canvases enabled before this system existed are found by one full scan
};

}  // namespace engine

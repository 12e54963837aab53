#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/WorldSystem.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiLayoutInputs.h"

namespace engine {

class Canvas;
class RectTransform;

// Lays out the UI once per frame, in the systems' Render step, and builds the draw lists of that frame
// when they are first asked for (by the drawer of a frame that is drawn, or a test), so a headless
// frame that draws nothing builds none; add it before the system that draws the lists. Texts are
// measured by the renderer's measurer once it is set, by an estimate until then.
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
  // The lists of the last render step (built now if nobody asked for them yet).
  const std::vector<UiDrawList>& DrawLists() const;

  // The active, enabled root canvases in hierarchy order. Canvases announce themselves when enabled,
  // so finding them does not mean walking every object of the scene each frame; the sorted list is
  // kept until the scene's structure changes.
  const std::vector<Canvas*>& RootCanvases(World& world);
  void Track(Canvas& canvas);

 private:
  void BuildLists(World& world);
  // Whether anything the layout reads changed since the last pass (see UiLayoutInputs).
  bool LayoutDue(World& world) const;
  void RememberLayout(World& world, const std::vector<Canvas*>& roots);

  // What the last layout pass saw.
  struct LaidOut {
    std::uint64_t structure = 0;  // 0: never laid out
    std::uint64_t layout = 0;
    glm::ivec2 screen{0};
    std::uint64_t inputs = 0;
    const TextMeasurer* measurer = nullptr;
  };

  std::unique_ptr<TextMeasurer> _measurer;
  std::vector<UiDrawList> _lists;
  World* _listsWorld = nullptr;  // set while the lists of the last render step are still to be built
  std::vector<Ref<Canvas>> _canvases;
  std::vector<Canvas*> _roots;
  std::vector<RectTransform*> _visited;  // the rectangles of the last layout pass
  LaidOut _laidOut;
  UiLayoutInputs _inputs;
  std::uint64_t _rootsVersion = 0;  // the world's structure version the roots were found at
  bool _scanned = false;            // canvases enabled before this system existed are found by one full scan
};

}  // namespace engine

#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EstimatedTextMeasurer.h"
#include "platform/ui/UiDrawBuilder.h"
#include "platform/ui/UiLayout.h"

namespace engine {

UiSystem::UiSystem(std::unique_ptr<TextMeasurer> measurer)
    : _measurer(measurer ? std::move(measurer) : std::make_unique<EstimatedTextMeasurer>()) {}

void UiSystem::SetTextMeasurer(std::unique_ptr<TextMeasurer> measurer) {
  _measurer = measurer ? std::move(measurer) : std::make_unique<EstimatedTextMeasurer>();
}

void UiSystem::Render(World& world) {
  Update(world);
}

void UiSystem::Layout(World& world) {
  UiLayout layout(*_measurer);
  for (Canvas* canvas : RootCanvases(world)) layout.LayoutCanvas(*canvas);
}

void UiSystem::Track(Canvas& canvas) {
  for (const Ref<Canvas>& known : _canvases)
    if (known.Get() == &canvas) return;
  _canvases.emplace_back(&canvas);
}

std::vector<Canvas*> UiSystem::RootCanvases(World& world) {
  if (!_scanned) {
    _scanned = true;
    for (Canvas* canvas : world.FindObjectsOfType<Canvas>(true)) Track(*canvas);
  }
  std::erase_if(_canvases, [](const Ref<Canvas>& canvas) { return !canvas; });
  std::vector<Canvas*> roots;
  for (const Ref<Canvas>& canvas : _canvases)
    if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) roots.push_back(canvas.Get());
  Canvas::SortByHierarchy(world, roots);
  return roots;
}

void UiSystem::Update(World& world) {
  Layout(world);
  _lists.clear();
  UiDrawBuilder builder(*_measurer);
  for (Canvas* canvas : RootCanvases(world)) _lists.push_back(builder.Build(*canvas));
  std::stable_sort(_lists.begin(), _lists.end(),
                   [](const UiDrawList& a, const UiDrawList& b) { return a.sortingOrder < b.sortingOrder; });
}

}  // namespace engine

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
  _laidOut = {};  // texts measure differently now
}

void UiSystem::Render(World& world) {
  Layout(world);
  _listsWorld = &world;
}

void UiSystem::Layout(World& world) {
  const std::vector<Canvas*>& roots = RootCanvases(world);
  // Laying out an unchanged UI gives the same result: frames in which nothing it reads changed skip it.
  if (!LayoutDue(world)) return;
  _visited.clear();
  UiLayout layout(*_measurer);
  layout.KeepVisited(&_visited);
  for (Canvas* canvas : roots) layout.LayoutCanvas(*canvas);
  RememberLayout(world, roots);
}

bool UiSystem::LayoutDue(World& world) const {
  // The cheap versions first; the fingerprint walks the visited rectangles, which are all still alive
  // while the structure version stands.
  if (_laidOut.structure != world.StructureVersion() || _laidOut.layout != world.LayoutVersion() ||
      _laidOut.screen != world.ScreenSize() || _laidOut.measurer != _measurer.get())
    return true;
  return _laidOut.inputs != _inputs.Fingerprint();
}

void UiSystem::RememberLayout(World& world, const std::vector<Canvas*>& roots) {
  _laidOut.structure = world.StructureVersion();
  _laidOut.layout = world.LayoutVersion();
  _laidOut.screen = world.ScreenSize();
  _laidOut.measurer = _measurer.get();
  _inputs.Collect(roots, _visited);
  _laidOut.inputs = _inputs.Fingerprint();
}

void UiSystem::Track(Canvas& canvas) {
  for (const Ref<Canvas>& known : _canvases)
    if (known.Get() == &canvas) return;
  _canvases.emplace_back(&canvas);
  _rootsVersion = 0;
}

const std::vector<Canvas*>& UiSystem::RootCanvases(World& world) {
  if (!_scanned) {
    _scanned = true;
    for (Canvas* canvas : world.FindObjectsOfType<Canvas>(true)) Track(*canvas);
  }
  if (_rootsVersion == world.StructureVersion()) return _roots;
  std::erase_if(_canvases, [](const Ref<Canvas>& canvas) { return !canvas; });
  _roots.clear();
  for (const Ref<Canvas>& canvas : _canvases)
    if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) _roots.push_back(canvas.Get());
  Canvas::SortByHierarchy(world, _roots);
  _rootsVersion = world.StructureVersion();
  return _roots;
}

void UiSystem::Update(World& world) {
  Layout(world);
  BuildLists(world);
}

const std::vector<UiDrawList>& UiSystem::DrawLists() const {
  // Built on demand: the lists are this system's cache, so filling them late is no change of state.
  if (_listsWorld) const_cast<UiSystem*>(this)->BuildLists(*_listsWorld);
  return _lists;
}

void UiSystem::BuildLists(World& world) {
  _listsWorld = nullptr;
  _lists.clear();
  UiDrawBuilder builder(*_measurer);
  for (Canvas* canvas : RootCanvases(world)) _lists.push_back(builder.Build(*canvas));
  std::stable_sort(_lists.begin(), _lists.end(),
                   [](const UiDrawList& a, const UiDrawList& b) { return a.sortingOrder < b.sortingOrder; });
}

}  // namespace engine

/*
 * Turns pointer events into press, drag, release and cancel calls on selectables, keeping one
 * record per pointer held on the UI and one focused input field. A press updates the layout, hit
 * tests, ends the editing of any other field and then records the pointer with its handler. Moves
 * and releases look that record up by pointer id and do nothing without one. Records are erased
 * before a handler is told its press is over.
 */
#include "platform/ui/UiEventSystem.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/EstimatedTextMeasurer.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace engine {

UiEventSystem::UiEventSystem(World& world)
    : _world(world), _fallbackMeasurer(std::make_unique<EstimatedTextMeasurer>()) {}

UiEventSystem::~UiEventSystem() = default;

void UiEventSystem::UpdateLayout() {
  // Presses come before the frame's layout pass; whatever changed since the last one (objects shown,
  // built or moved between frames) must already count for hit testing.
  if (UiSystem* ui = _world.GetSystem<UiSystem>())
    ui->Layout(_world);
  else
    UiLayout::Run(_world, *_fallbackMeasurer);
}

UiHit UiEventSystem::RaycastAt(glm::vec2 screenPoint) {
  UpdateLayout();
  return UiRaycaster::Raycast(_world, screenPoint);
}

Selectable* UiEventSystem::HandlerAt(glm::vec2 screenPoint) {
  // Tests against the layout as it stands; unlike RaycastAt, it does not run a layout pass first.
  const UiHit hit = UiRaycaster::Raycast(_world, screenPoint);
  return hit ? Selectable::HandlerFor(*hit.graphic) : nullptr;
}

std::vector<UiEventSystem::Press>::iterator UiEventSystem::FindPress(int pointerId) {
  return std::find_if(_presses.begin(), _presses.end(),
                      [pointerId](const Press& press) { return press.pointerId == pointerId; });
}

bool UiEventSystem::OnPointerDown(const PointerEvent& event) {
  const UiHit hit = RaycastAt(event.position);
  Selectable* handler = hit ? Selectable::HandlerFor(*hit.graphic) : nullptr;
  // Comes before the miss check so that a press outside the UI ends editing too. The focus is
  // cleared first, so FocusedField() is already null while EndEdit runs.
  if (InputField* focused = _focused.Get(); focused && handler != focused) {
    _focused.Reset();
    focused->EndEdit();
  }
  if (!hit) return false;
  // A second press of a pointer whose release never came: the first one is over.
  if (auto existing = FindPress(event.pointerId); existing != _presses.end()) {
    // Copied out because the erase destroys the record that `existing` points to.
    Ref<Selectable> stale = existing->handler;
    _presses.erase(existing);
    if (stale) stale->OnPointerCancel();
  }
  // Recorded even with a null handler: a plain panel still holds the pointer and counts in
  // CapturedCount.
  _presses.push_back({event.pointerId, handler});
  if (handler) handler->OnPointerPress(event.position);
  return true;
}

void UiEventSystem::OnPointerMove(const PointerEvent& event) {
  const auto press = FindPress(event.pointerId);
  if (press == _presses.end()) return;
  Selectable* handler = press->handler.Get();
  if (!handler) return;
  // The flag is false when another selectable now lies on top, even if the pointer is still within
  // this one's rectangle.
  handler->OnPointerDrag(event.position, HandlerAt(event.position) == handler);
}

void UiEventSystem::OnPointerUp(const PointerEvent& event) {
  const auto press = FindPress(event.pointerId);
  if (press == _presses.end()) return;
  Ref<Selectable> handler = press->handler;
  _presses.erase(press);
  Selectable* selectable = handler.Get();
  if (!selectable) return;
  if (event.kind == PointerEvent::Kind::Cancel) {
    selectable->OnPointerCancel();
    return;
  }
  selectable->OnPointerRelease(event.position, HandlerAt(event.position) == selectable);
  // Read from the Ref again, since the release may have run code that destroyed the selectable.
  if (auto* field = dynamic_cast<InputField*>(handler.Get()); field && field->IsFocused()) _focused = field;
}

void UiEventSystem::OnQuit(World& /*world*/) {
  _presses.clear();
  _focused.Reset();
}

}  // namespace engine

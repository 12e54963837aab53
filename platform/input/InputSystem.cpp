/*
 * Turns a source's raw events into per-frame pointer state, handler callbacks, keyboard input and
 * world changes. BeginFrame drives it: it drops last frame's leftovers, collects, processes the
 * events in order, then flushes the recorder and ends the gesture frame. Pointer state and
 * captures are kept apart: a pointer can be held with no captor, and a capture names its handler
 * by id, not by address. Handlers may call back into this class, so dispatch updates its state
 * before a release callback and looks handlers up by id.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/input/InputRecorder.h"

namespace engine {

using Kind = InputEvent::Kind;

InputSystem::InputSystem(std::unique_ptr<InputSource> source) : _source(std::move(source)) {
  AddHandler(_gestures, kGesturePriority);
}

// Defined here because the header only forward-declares InputRecorder, and unique_ptr needs the
// complete type to delete it.
InputSystem::~InputSystem() = default;

void InputSystem::SetRecorder(std::unique_ptr<InputRecorder> recorder) {
  _recorder = std::move(recorder);
}

void InputSystem::BeginFrame(World& world) {
  // The same number goes to the source and into the recording, so recorded events carry the frame
  // they were collected for.
  _frame = world.GetTime().FrameCount();
  StartFrame();
  if (_source) _source->Collect(_frame, _frameEvents);
  // Handlers may run world code that reads FrameEvents(): iterate by index, the vector is not touched.
  for (std::size_t i = 0; i < _frameEvents.size(); ++i) Process(world, _frameEvents[i]);
  if (_recorder) _recorder->Flush();
  _gestures.EndInputFrame();
}

void InputSystem::OnQuit(World& /*world*/) {
  if (_recorder) _recorder->Flush();
}

void InputSystem::StartFrame() {
  _frameEvents.clear();
  // Released pointers are dropped here, not in PointerUp, so a release stays visible for the rest
  // of its frame. A tap that goes down and up within frame 7 keeps its entry, with both flags set,
  // until frame 8 starts.
  std::erase_if(_pointers, [](const PointerState& pointer) { return !pointer.held; });
  for (PointerState& pointer : _pointers) pointer.wentDown = pointer.wentUp = false;
}

void InputSystem::Process(World& world, const InputEvent& event) {
  // Recorded before dispatch, so the order in the file is the order of processing, whatever the
  // handlers do.
  if (_recorder) _recorder->Record({_frame, event});
  switch (event.kind) {
    case Kind::PointerDown:
    case Kind::PointerMove:
    case Kind::PointerUp:
    case Kind::PointerCancel:
      ProcessPointer(event);
      break;
    case Kind::Text:
      _keyboard.OnText(event.text);
      break;
    case Kind::Key:
      _keyboard.OnKey(event.key);
      break;
    case Kind::Resize:
      world.SetScreenSize(event.size);
      break;
    case Kind::Quit:
      world.RequestQuit();
      break;
    case Kind::Pause:
      // Cancels go out first, so captors hear of them before the world is paused.
      CancelAllPointers();
      world.SetPaused(true);
      break;
    case Kind::Resume:
      world.SetPaused(false);
      break;
  }
}

void InputSystem::ProcessPointer(const InputEvent& event) {
  PointerEvent pointer;
  pointer.pointerId = event.pointerId;
  pointer.position = event.position;
  switch (event.kind) {
    case Kind::PointerDown:
      pointer.kind = PointerEvent::Kind::Down;
      PointerDown(pointer);
      break;
    case Kind::PointerMove:
      pointer.kind = PointerEvent::Kind::Move;
      PointerMove(pointer);
      break;
    case Kind::PointerUp:
      pointer.kind = PointerEvent::Kind::Up;
      PointerUp(pointer);
      break;
    // Process sends just the four pointer kinds here, so this is PointerCancel. It shares the
    // release path; captors tell the two apart by the event's kind.
    default:
      pointer.kind = PointerEvent::Kind::Cancel;
      PointerUp(pointer);
      break;
  }
}

void InputSystem::PointerDown(const PointerEvent& event) {
  PointerState* pointer = FindPointer(event.pointerId);
  if (pointer && pointer->held) {
    // A second Down without an Up in between: the source lost the release. End the old press first.
    PointerEvent lost = event;
    lost.kind = PointerEvent::Kind::Cancel;
    // The old press ends where it was last seen; the new event's position belongs to the new
    // press.
    lost.position = pointer->position;
    PointerUp(lost);
    pointer = FindPointer(event.pointerId);
  }
  // A pointer released earlier in this frame still has an entry and is reused, keeping wentUp.
  // Down, Up, Down in one frame thus leaves one entry with held, wentDown and wentUp all true, and
  // TouchCount counts it once.
  if (!pointer) pointer = &_pointers.emplace_back(PointerState{.id = event.pointerId});
  pointer->position = pointer->downPosition = event.position;
  pointer->held = pointer->wentDown = true;

  // Handlers may add or remove handlers while being asked: ask a snapshot, skip the removed ones.
  std::vector<std::uint64_t> order;
  for (const HandlerEntry& entry : _handlers) order.push_back(entry.id);
  for (std::uint64_t id : order) {
    PointerHandler* handler = FindHandler(id);
    if (!handler || !handler->OnPointerDown(event)) continue;
    // A handler that accepted but removed itself during the callback gets no capture. The press
    // still counts as taken, so lower priorities are not asked.
    if (FindHandler(id)) _captures.push_back({event.pointerId, id});
    return;
  }
}

void InputSystem::PointerMove(const PointerEvent& event) {
  PointerState* pointer = FindPointer(event.pointerId);
  // Moves without a press, such as a hovering mouse, are dropped and create no entry, so
  // PointerPosition stays empty for them.
  if (!pointer || !pointer->held) return;
  pointer->position = event.position;
  if (PointerHandler* captor = CaptorOf(event.pointerId)) captor->OnPointerMove(event);
}

void InputSystem::PointerUp(const PointerEvent& event) {
  PointerState* pointer = FindPointer(event.pointerId);
  if (!pointer || !pointer->held) return;
  pointer->position = event.position;
  pointer->held = false;
  pointer->wentUp = true;
  // The captor is found before its capture is erased and called last, so a handler that queries
  // the system already sees the pointer as released.
  PointerHandler* captor = CaptorOf(event.pointerId);
  ReleaseCapture(event.pointerId);
  if (captor) captor->OnPointerUp(event);
}

void InputSystem::CancelAllPointers() {
  // Gathered first because PointerUp runs handler code, which should not happen while _pointers is
  // being walked.
  std::vector<PointerEvent> cancels;
  for (const PointerState& pointer : _pointers)
    if (pointer.held) cancels.push_back({PointerEvent::Kind::Cancel, pointer.id, pointer.position});
  for (const PointerEvent& cancel : cancels) PointerUp(cancel);
}

void InputSystem::AddHandler(PointerHandler& handler, int priority) {
  std::uint64_t id = ++_nextHandlerId;
  for (auto it = _handlers.begin(); it != _handlers.end(); ++it)
    if (it->handler == &handler) {
      id = it->id;  // keep its captures
      _handlers.erase(it);
      break;
    }
  // Inserts before the first lower priority, which puts the handler behind its equals: with 100
  // and 0 present, 50 lands between them and another 0 goes last. Re-adding at an unchanged
  // priority therefore also moves a handler behind its equals.
  const auto at = std::find_if(_handlers.begin(), _handlers.end(),
                               [&](const HandlerEntry& entry) { return entry.priority < priority; });
  _handlers.insert(at, HandlerEntry{&handler, priority, id});
}

void InputSystem::RemoveHandler(PointerHandler& handler) {
  const auto found = std::find_if(_handlers.begin(), _handlers.end(),
                                  [&](const HandlerEntry& entry) { return entry.handler == &handler; });
  if (found == _handlers.end()) return;
  const std::uint64_t id = found->id;
  _handlers.erase(found);
  // The pointer itself stays held; with no capture left, its later moves and release update the
  // state but reach no handler.
  std::erase_if(_captures, [&](const Capture& capture) { return capture.handlerId == id; });
}

int InputSystem::TouchCount() const {
  return static_cast<int>(std::count_if(_pointers.begin(), _pointers.end(), [](const PointerState& pointer) {
    return pointer.held || pointer.wentUp;
  }));
}

bool InputSystem::PrimaryButtonHeld() const {
  // Being present is enough: after StartFrame, an entry is either held or was released during this
  // frame.
  return FindPointer(0) != nullptr;
}

bool InputSystem::IsHeld(int pointerId) const {
  const PointerState* pointer = FindPointer(pointerId);
  return pointer && pointer->held;
}

bool InputSystem::WentDown(int pointerId) const {
  const PointerState* pointer = FindPointer(pointerId);
  return pointer && pointer->wentDown;
}

bool InputSystem::WentUp(int pointerId) const {
  const PointerState* pointer = FindPointer(pointerId);
  return pointer && pointer->wentUp;
}

bool InputSystem::AnyWentDown() const {
  return std::any_of(_pointers.begin(), _pointers.end(),
                     [](const PointerState& pointer) { return pointer.wentDown; });
}

bool InputSystem::AnyWentUp() const {
  return std::any_of(_pointers.begin(), _pointers.end(),
                     [](const PointerState& pointer) { return pointer.wentUp; });
}

std::optional<glm::vec2> InputSystem::PointerPosition(int pointerId) const {
  const PointerState* pointer = FindPointer(pointerId);
  if (!pointer) return std::nullopt;
  return pointer->position;
}

PointerState* InputSystem::FindPointer(int pointerId) {
  for (PointerState& pointer : _pointers)
    if (pointer.id == pointerId) return &pointer;
  return nullptr;
}

const PointerState* InputSystem::FindPointer(int pointerId) const {
  for (const PointerState& pointer : _pointers)
    if (pointer.id == pointerId) return &pointer;
  return nullptr;
}

PointerHandler* InputSystem::FindHandler(std::uint64_t id) const {
  for (const HandlerEntry& entry : _handlers)
    if (entry.id == id) return entry.handler;
  return nullptr;
}

PointerHandler* InputSystem::CaptorOf(int pointerId) const {
  for (const Capture& capture : _captures)
    if (capture.pointerId == pointerId) return FindHandler(capture.handlerId);
  return nullptr;
}

void InputSystem::ReleaseCapture(int pointerId) {
  std::erase_if(_captures, [&](const Capture& capture) { return capture.pointerId == pointerId; });
}

}  // namespace engine

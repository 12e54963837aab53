#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace engine {
namespace {

// Float residue in summed frame deltas must not make a wait of 0.25 s at 60 Hz take an extra frame.
constexpr double kWaitTolerance = 1e-6;

Routine::Handle Innermost(Routine::Handle handle) {
  while (handle.promise().nested) handle = handle.promise().nested;
  return handle;
}

}  // namespace

RoutineScheduler::~RoutineScheduler() = default;

void RoutineScheduler::Stamp(Routine::Handle handle) const {
  for (Routine::Handle h = handle; h; h = h.promise().nested) {
    Routine::WaitState& wait = h.promise().wait;
    if (wait.kind == Routine::WaitKind::Nested || wait.stamped) continue;
    wait.stamped = true;
    wait.sinceFrame = _time.FrameCount();
    wait.since = wait.kind == Routine::WaitKind::RealSeconds ? _time.UnscaledTime() : _time.GameTime();
  }
}

bool RoutineScheduler::Ready(Routine::WaitState& wait) const {
  // Every wait lasts into a later frame, so nothing resumes in the frame in which it started waiting.
  if (_time.FrameCount() <= wait.sinceFrame) return false;
  switch (wait.kind) {
    case Routine::WaitKind::None:
    case Routine::WaitKind::Frame:
      return true;
    case Routine::WaitKind::GameSeconds:
      return _time.GameTime() + kWaitTolerance >= wait.since + wait.seconds;
    case Routine::WaitKind::RealSeconds:
      return _time.UnscaledTime() + kWaitTolerance >= wait.since + wait.seconds;
    case Routine::WaitKind::Until:
      return !wait.condition || wait.condition();
    case Routine::WaitKind::Nested:
      return false;
  }
  return false;
}

void RoutineScheduler::Resume(Entry& entry) {
  Routine::Handle handle = Innermost(entry.routine.GetHandle());
  handle.promise().wait = {};
  ++_running;
  handle.resume();
  --_running;
  if (!entry.routine.Done()) Stamp(entry.routine.GetHandle());
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!routine.Valid()) return {};
  auto entry = std::make_unique<Entry>(Entry{++_nextId, &owner, std::move(routine)});
  Entry& started = *entry;
  _entries.push_back(std::move(entry));
  Resume(started);
  const RoutineHandle handle{started.id};
  if (started.routine.Done() || started.stopped) {
    started.stopped = true;
    Compact();
  }
  return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& entry : _entries)
    if (entry->id == handle.id) entry->stopped = true;
  Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (auto& entry : _entries)
    if (entry->owner == &owner) entry->stopped = true;
  Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(_entries.begin(), _entries.end(), [&](const auto& entry) {
    return entry->id == handle.id && !entry->stopped && !entry->routine.Done();
  });
}

std::size_t RoutineScheduler::Count() const {
  return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(), [](const auto& entry) {
    return !entry->stopped && !entry->routine.Done();
  }));
}

void RoutineScheduler::Run() {
  ++_running;
  // Routines started while this runs wait for a later frame anyway; stop at the count we began with.
  const std::size_t count = _entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = *_entries[i];
    if (entry.stopped || entry.routine.Done()) continue;
    Routine::Handle innermost = Innermost(entry.routine.GetHandle());
    if (!Ready(innermost.promise().wait)) continue;
    Resume(entry);
    if (entry.routine.Done()) entry.stopped = true;
  }
  --_running;
  Compact();
}

void RoutineScheduler::Compact() {
  // A stopped routine may be the one whose body is running right now (it deactivated its own object):
  // its frame is destroyed only once nothing of it is on the stack.
  if (_running > 0) return;
  std::erase_if(_entries, [](const auto& entry) { return entry->stopped || entry->routine.Done(); });
}

}  // namespace engine

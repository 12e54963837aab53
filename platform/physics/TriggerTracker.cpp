/*
 * Compares the pairs added since BeginStep with the previous step's set and reports what ended and
 * what began. Both lists are sorted by the same serials, so each comparison is a single forward
 * walk. Every step needs BeginStep, then the Add calls, then EndStep.
 */
#include "platform/physics/TriggerTracker.h"

#include <algorithm>

namespace engine {
namespace {

bool Before(const TriggerTracker::Pair& a, const TriggerTracker::Pair& b) {
  if (a.triggerSerial != b.triggerSerial) return a.triggerSerial < b.triggerSerial;
  return a.otherSerial < b.otherSerial;
}

bool Same(const TriggerTracker::Pair& a, const TriggerTracker::Pair& b) {
  return a.triggerSerial == b.triggerSerial && a.otherSerial == b.otherSerial;
}

TriggerEvent MakeEvent(const TriggerTracker::Pair& pair, TriggerEventKind kind) {
  return {pair.trigger, pair.other, pair.triggerUserData, pair.otherUserData, kind};
}

}  // namespace

void TriggerTracker::EndStep(std::vector<TriggerEvent>& events) {
  std::sort(_current.begin(), _current.end(), Before);
  // std::unique drops only neighbouring duplicates, so it depends on the sort above.
  _current.erase(std::unique(_current.begin(), _current.end(), Same), _current.end());

  // Leaves come first so that walking from one volume straight into the next reads as "left A, entered
  // B", never the other way round.
  auto now = _current.begin();
  // With previous {1-2, 1-3} and current {1-3, 1-4}, this loop reports 1-2 as left and the next
  // one reports 1-4 as entered.
  for (const Pair& before : _previous) {
    while (now != _current.end() && Before(*now, before)) ++now;
    if (now == _current.end() || !Same(*now, before))
      events.push_back(MakeEvent(before, TriggerEventKind::Leave));
  }
  auto then = _previous.begin();
  for (const Pair& pair : _current) {
    while (then != _previous.end() && Before(*then, pair)) ++then;
    if (then == _previous.end() || !Same(*then, pair))
      events.push_back(MakeEvent(pair, TriggerEventKind::Enter));
  }
  // The sorted set becomes the baseline for the next step.
  std::swap(_previous, _current);
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace engine {

// Turns the set of touching (trigger, other) pairs seen after each step into enter and leave events by
// diffing it against the previous step's set. A collider that is disabled or destroyed simply drops
// out of the next set, which gives its leave.
class TriggerTracker {
 public:
  struct Pair {
    ColliderHandle trigger;
    ColliderHandle other;
    uint64_t triggerSerial = 0;  // creation order of the colliders: the sort key
    uint64_t otherSerial = 0;
    uint64_t triggerUserData = 0;
    uint64_t otherUserData = 0;
  };

  void BeginStep() { _current.clear(); }
  void Add(const Pair& pair) { _current.push_back(pair); }
  // Appends this step's leaves, then its enters, each in (trigger, other) creation order.
  void EndStep(std::vector<TriggerEvent>& events);

  size_t TouchingCount() const { return _previous.size(); }

 private:
  std::vector<Pair> _previous;
  std::vector<Pair> _current;
};

}  // namespace engine

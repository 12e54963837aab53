#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

using SubscriptionId = std::uint64_t;

// A multicast callback raised synchronously. Subscribers run in the order in which they subscribed;
// raising without subscribers does nothing. Subscribing or unsubscribing while the event is being raised
// is safe: a handler removed during a raise is not called afterwards, one added during a raise is called
// from the next raise on. A subscription made with an owner is dropped once that owner is destroyed, so a
// handler that captured its component never runs after the component died.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  SubscriptionId Subscribe(Handler handler) { return Add(std::move(handler), nullptr); }
  SubscriptionId Subscribe(const Object& owner, Handler handler) {
    return Add(std::move(handler), owner.LivenessToken());
  }
  void Unsubscribe(SubscriptionId id) {
    for (Entry& entry : _entries)
      if (entry.id == id) entry.removed = true;
    Compact();
  }
  void Clear() {
    for (Entry& entry : _entries) entry.removed = true;
    Compact();
  }

  void Raise(const Args&... args) {
    ++_raising;
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (_entries[i].removed) continue;
      if (_entries[i].owner && !_entries[i].owner->alive) {
        _entries[i].removed = true;
        continue;
      }
      // Copy the handler: it may unsubscribe itself, and the vector may grow while it runs.
      Handler handler = _entries[i].handler;
      handler(args...);
    }
    --_raising;
    Compact();
  }

  std::size_t Count() const {
    std::size_t live = 0;
    for (const Entry& entry : _entries)
      if (!entry.removed && (!entry.owner || entry.owner->alive)) ++live;
    return live;
  }
  bool Empty() const { return Count() == 0; }

 private:
  struct Entry {
    SubscriptionId id;
    Handler handler;
    std::shared_ptr<const Liveness> owner;
    bool removed = false;
  };

  SubscriptionId Add(Handler handler, std::shared_ptr<const Liveness> owner) {
    const SubscriptionId id = ++_nextId;
    _entries.push_back({id, std::move(handler), std::move(owner), false});
    return id;
  }
  void Compact() {
    if (_raising > 0) return;
    std::erase_if(_entries, [](const Entry& entry) { return entry.removed; });
  }

  std::vector<Entry> _entries;
  SubscriptionId _nextId = 0;
  int _raising = 0;
};

}  // namespace engine

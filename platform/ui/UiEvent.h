#pragma once

#include "platform/core/Event.h"

namespace engine {

// The widgets' callback lists (a button's onClick, a slider's onValueChanged): a multicast Event with
// the listener vocabulary UI code is written in. Listeners are wired in code and are not copied with
// the widget.
template <class... Args>
class UiEvent : public Event<Args...> {
 public:
  using typename Event<Args...>::Handler;

  SubscriptionId AddListener(Handler handler) { return this->Subscribe(std::move(handler)); }
  // Dropped by itself once `owner` is destroyed.
  SubscriptionId AddListener(const Object& owner, Handler handler) {
    return this->Subscribe(owner, std::move(handler));
  }
  void RemoveListener(SubscriptionId id) { this->Unsubscribe(id); }
  void RemoveAllListeners() { this->Clear(); }
  void Invoke(const Args&... args) { this->Raise(args...); }
};

}  // namespace engine

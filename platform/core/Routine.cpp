#include "platform/core/Routine.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle handle) noexcept {
  const Handle parent = handle.promise().continuation;
  if (!parent) return std::noop_coroutine();
  // Hand control straight back to the routine that awaited this one, in the same frame.
  parent.promise().wait = {};
  parent.promise().nested = {};
  return parent;
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
  const Handle handle = child.GetHandle();
  parent.promise().wait = WaitState::Of(WaitKind::Nested);
  parent.promise().nested = handle;
  handle.promise().continuation = parent;
  return handle;  // the nested routine's body starts at once, as a started routine would
}

void Routine::promise_type::unhandled_exception() {
  // Exceptions never cross into the frame loop: the routine ends here.
  try {
    throw;
  } catch (const std::exception& error) {
    LogError(std::string("routine ended by an exception: ") + error.what());
  } catch (...) {
    LogError("routine ended by an unknown exception");
  }
}

Routine DelayedCall(float delay, std::function<void()> action, bool unscaled) {
  if (unscaled) {
    co_await WaitRealSeconds(delay);
  } else {
    co_await WaitSeconds(delay);
  }
  if (action) action();
}

}  // namespace engine

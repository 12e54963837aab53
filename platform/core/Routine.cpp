#include "platform/core/Routine.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace engine {
namespace {

// Where symmetric transfer is missing, the next routine runs inside this call; the awaiter that asked
// may be gone when it returns (its frame can be destroyed meanwhile), so nothing may touch it after.
#if defined(__EMSCRIPTEN__)
void HandOverTo(std::coroutine_handle<> next) {
  next.resume();
}
void HandOverToNone() {}
#else
std::coroutine_handle<> HandOverTo(std::coroutine_handle<> next) {
  return next;
}
std::coroutine_handle<> HandOverToNone() {
  return std::noop_coroutine();
}
#endif

}  // namespace

Routine::HandOver Routine::FinalAwaiter::await_suspend(Handle handle) noexcept {
  const Handle parent = handle.promise().continuation;
  if (!parent) return HandOverToNone();
  // Hand control straight back to the routine that awaited this one, in the same frame.
  parent.promise().wait = {};
  parent.promise().nested = {};
  return HandOverTo(parent);
}

Routine::HandOver Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
  const Handle handle = child.GetHandle();
  parent.promise().wait = WaitState::Of(WaitKind::Nested);
  parent.promise().nested = handle;
  handle.promise().continuation = parent;
  return HandOverTo(handle);  // the nested routine's body starts at once, as a started routine would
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

#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

namespace detail {
#if defined(__EMSCRIPTEN__)
// WebAssembly without its tail-call extension cannot hand control from one coroutine straight to
// another (symmetric transfer): there the awaiters resume the other routine themselves.
using RoutineHandOver = void;
#else
using RoutineHandOver = std::coroutine_handle<>;
#endif
}  // namespace detail

// A routine is a coroutine that runs across frames, started on a component with
// Component::StartRoutine. Its body runs at once up to its first wait; the world resumes it in the
// routine phase of later frames. Waits:
//   co_await WaitFrame{};              resumes in the next frame
//   co_await WaitSeconds{0.5f};        game time (stops while the time scale is 0); never in the same frame
//   co_await WaitRealSeconds{0.5f};    unscaled time
//   co_await WaitUntil{[&] { ... }};   checked once per frame from the next frame on
//   co_await SomeOtherRoutine();       runs the nested routine to its end, then continues
// A routine is dropped (its frame destroyed, so nothing after the current wait runs) when its owner's
// object is deactivated or destroyed, when the owner stops its routines, or when stopped by handle.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;
  using HandOver = detail::RoutineHandOver;

  enum class WaitKind { None, Frame, GameSeconds, RealSeconds, Until, Nested };

  struct WaitState {
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;
    std::function<bool()> condition;
    // Stamped by the scheduler right after the routine suspends.
    bool stamped = false;
    double since = 0.0;
    std::int64_t sinceFrame = 0;

    static WaitState Of(WaitKind kind, double seconds = 0.0, std::function<bool()> condition = {}) {
      WaitState wait;
      wait.kind = kind;
      wait.seconds = seconds;
      wait.condition = std::move(condition);
      return wait;
    }
  };

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    HandOver await_suspend(Handle handle) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    WaitState wait;
    Handle nested;        // the routine this one waits for; owned by the awaiter in this routine's frame
    Handle continuation;  // set on a nested routine: whom to resume when it ends
  };

  Routine() = default;
  explicit Routine(Handle handle) : _handle(handle) {}
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool Valid() const { return static_cast<bool>(_handle); }
  bool Done() const { return !_handle || _handle.done(); }
  Handle GetHandle() const { return _handle; }
  Handle Release() { return std::exchange(_handle, {}); }

  // Awaiting a routine runs it as a nested routine of the awaiting one.
  struct NestedAwaiter;
  NestedAwaiter operator co_await() &&;

 private:
  void Destroy() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  Handle _handle;
};

struct Routine::NestedAwaiter {
  Routine child;
  bool await_ready() const noexcept { return child.Done(); }
  HandOver await_suspend(Handle parent) noexcept;
  void await_resume() noexcept {}
};

inline Routine::NestedAwaiter Routine::operator co_await() && {
  return NestedAwaiter{std::move(*this)};
}

namespace detail {
struct WaitAwaiterBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};
}  // namespace detail

struct WaitFrame : detail::WaitAwaiterBase {
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::WaitState::Of(Routine::WaitKind::Frame);
  }
};

struct WaitSeconds : detail::WaitAwaiterBase {
  float seconds;
  explicit WaitSeconds(float s) : seconds(s) {}
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::WaitState::Of(Routine::WaitKind::GameSeconds, seconds);
  }
};

struct WaitRealSeconds : detail::WaitAwaiterBase {
  float seconds;
  explicit WaitRealSeconds(float s) : seconds(s) {}
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::WaitState::Of(Routine::WaitKind::RealSeconds, seconds);
  }
};

struct WaitUntil : detail::WaitAwaiterBase {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  void await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = Routine::WaitState::Of(Routine::WaitKind::Until, 0.0, std::move(condition));
  }
};

struct WaitWhile : detail::WaitAwaiterBase {
  std::function<bool()> condition;
  explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
  void await_suspend(Routine::Handle h) noexcept {
    auto keepWaiting = std::move(condition);
    h.promise().wait =
        Routine::WaitState::Of(Routine::WaitKind::Until, 0.0, [keepWaiting] { return !keepWaiting(); });
  }
};

// A routine that waits `delay` seconds (game time, or real time when `unscaled`) and then calls `action`
// once. With delay 0 it still waits for a later frame: the action never runs inside the starting call.
Routine DelayedCall(float delay, std::function<void()> action, bool unscaled);

// Identifies a started routine, for stopping it. Stale handles are harmless.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

}  // namespace engine

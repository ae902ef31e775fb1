// Frame-stepped routines: C++20 coroutines that wait for scaled or real seconds, the
// next frame, the end of the frame, or a condition. A function returning Routine
// creates the routine without running it; Component::StartRoutine starts it on that
// component, which then owns it. It stops when it returns, when the owner's scene
// object is deactivated or destroyed, or on StopRoutine/StopAllRoutines.
// A routine may co_await another Routine to run it to its end as one of its steps.
// Main thread only.
//
//   Routine Blink() {
//     while (true) { Toggle(); co_await WaitSeconds{0.5f}; }
//   }
//   StartRoutine(Blink());
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace pw::platform::core {

class Component;
class Scene;

namespace detail {

enum class WaitKind { None, ScaledSeconds, RealSeconds, NextFrame, EndOfFrame, Condition };

/// A started routine: what it waits for and the innermost coroutine to resume.
struct Task {
  std::uint64_t id = 0;
  Component* owner = nullptr;
  std::coroutine_handle<> root;    // owned; destroying it destroys awaited children
  std::coroutine_handle<> resume;  // the coroutine that waits
  WaitKind wait = WaitKind::None;
  double until = 0;                 // seconds, for the two timed waits
  std::int64_t frameSet = 0;        // the frame in which the wait began
  std::function<bool()> condition;  // for Condition
  bool finished = false;            // returned, or stopped

  Task() = default;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() {
    if (root) root.destroy();
  }
};

}  // namespace detail

class Routine {
 public:
  struct promise_type {
    detail::Task* task = nullptr;
    std::coroutine_handle<> continuation;  // the routine that awaits this one, if any

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (_handle) _handle.destroy();
  }

  /// Whether this holds a routine that has not been started yet.
  bool IsValid() const { return static_cast<bool>(_handle); }

  /// Inside another routine: runs this one to its end, then goes on.
  struct Awaiter {
    std::coroutine_handle<promise_type> child;
    bool await_ready() const noexcept { return !child || child.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
      child.promise().task = parent.promise().task;
      child.promise().continuation = parent;
      return child;
    }
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() & { return Awaiter{_handle}; }
  Awaiter operator co_await() && { return Awaiter{_handle}; }

 private:
  friend class Scene;
  explicit Routine(std::coroutine_handle<promise_type> h) : _handle(h) {}
  std::coroutine_handle<promise_type> Release() { return std::exchange(_handle, {}); }

  std::coroutine_handle<promise_type> _handle;
};

namespace detail {
void BeginWait(std::coroutine_handle<Routine::promise_type> h, WaitKind kind, double until,
               std::function<bool()> condition = {});
double NowScaled();
double NowReal();
}  // namespace detail

/// Waits this many seconds of scaled time (never ends while the time scale is 0).
/// A wait of 0 or less ends in the next frame.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    detail::BeginWait(h, detail::WaitKind::ScaledSeconds,
                      detail::NowScaled() + static_cast<double>(seconds));
  }
  void await_resume() const noexcept {}
};

/// Waits this many seconds of real time (runs on while the game is paused).
struct WaitRealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    detail::BeginWait(h, detail::WaitKind::RealSeconds,
                      detail::NowReal() + static_cast<double>(seconds));
  }
  void await_resume() const noexcept {}
};

/// Waits for the next frame (the zero wait).
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    detail::BeginWait(h, detail::WaitKind::NextFrame, 0);
  }
  void await_resume() const noexcept {}
};

/// Waits until this frame has been rendered, before destroyed objects go and a
/// requested scene loads.
struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    detail::BeginWait(h, detail::WaitKind::EndOfFrame, 0);
  }
  void await_resume() const noexcept {}
};

/// Waits until the condition holds; it is tested once a frame from the next frame on,
/// after the per-frame calls.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    detail::BeginWait(h, detail::WaitKind::Condition, 0, std::move(condition));
  }
  void await_resume() const noexcept {}
};

/// Identifies one started routine, for StopRoutine. Stays harmless after the routine ends.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

}  // namespace pw::platform::core

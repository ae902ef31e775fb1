// Routine plumbing: finishing, chaining to an awaiting routine, and beginning a wait.
#include "platform/core/Routine.hpp"

#include "platform/core/Assert.hpp"
#include "platform/core/Time.hpp"

namespace pw::platform::core {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) return p.continuation;
  if (p.task != nullptr) p.task->finished = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  // The game reports failures as Results and log lines and throws nothing across its
  // modules; an exception escaping a routine is a programming error.
  PW_ASSERT(false,
            "an exception escaped a routine: catch it inside the routine and report the "
            "failure as a log line");
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (_handle) _handle.destroy();
    _handle = std::exchange(other._handle, {});
  }
  return *this;
}

namespace detail {

void BeginWait(std::coroutine_handle<Routine::promise_type> h, WaitKind kind, double until,
               std::function<bool()> condition) {
  Task* task = h.promise().task;
  task->resume = h;
  task->wait = kind;
  task->until = until;
  task->frameSet = Time::FrameCount();
  task->condition = std::move(condition);
}

double NowScaled() {
  return Time::ScaledTimeExact();
}
double NowReal() {
  return Time::RealTimeExact();
}

}  // namespace detail
}  // namespace pw::platform::core

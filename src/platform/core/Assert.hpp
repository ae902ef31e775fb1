// PW_ASSERT(condition, message): a check of the code's own invariants (an empty Ref
// dereferenced, a batch index out of range), never of what a scene or a file says. A
// failed check prints "FILE:LINE: COND: MESSAGE" on standard error and aborts, in every
// build; the message says what the calling code must do instead. Bad content is not a
// programming error: it gets its one error or log line and the game goes on or stops
// with a status.
#pragma once

namespace pw::platform::core::detail {

/// Prints the failed check and aborts.
[[noreturn]] void AssertFailed(const char* file, int line, const char* condition,
                               const char* message) noexcept;

}  // namespace pw::platform::core::detail

#define PW_ASSERT(condition, message) \
  ((condition)                        \
       ? static_cast<void>(0)         \
       : ::pw::platform::core::detail::AssertFailed(__FILE__, __LINE__, #condition, message))

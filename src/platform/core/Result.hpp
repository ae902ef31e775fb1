// Result<T>: what a fallible call across a module's boundary gives back, either its
// value or one error line ready to print, such as
//   "content/scenes/Level1.json: Canvas/Play: Button.onClick: no object at \"Canvas/Ply\"".
// Result<void> is success or that line. Loading scenes, lists and scripts, parsing the
// command line and opening the window all answer with one; nothing throws across a
// module's boundary.
//
//   Result<int> ParseCount(std::string_view text) {
//     if (text.empty()) return Fail("needs a count");
//     return 3;
//   }
//   auto count = ParseCount(text);
//   if (!count.ok()) return Fail("--count: " + count.Error());
//   Use(*count);
//
// Reading the value of a failed result, or the error of a good one, is a programming
// error (PW_ASSERT).
#pragma once

#include <string>
#include <utility>
#include <variant>

#include "platform/core/Assert.hpp"

namespace pw::platform::core {

/// The error side of any Result: `return Fail("what is wrong");`.
struct Failure {
  std::string line;
};
inline Failure Fail(std::string line) {
  return Failure{std::move(line)};
}

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : _state(std::in_place_index<0>, std::move(value)) {}
  Result(Failure failure) : _state(std::in_place_index<1>, std::move(failure.line)) {}

  bool ok() const { return _state.index() == 0; }

  T& Value() & {
    PW_ASSERT(ok(), "the value of a failed Result: check ok() first");
    return std::get<0>(_state);
  }
  const T& Value() const& {
    PW_ASSERT(ok(), "the value of a failed Result: check ok() first");
    return std::get<0>(_state);
  }
  T&& Value() && {
    PW_ASSERT(ok(), "the value of a failed Result: check ok() first");
    return std::get<0>(std::move(_state));
  }
  T& operator*() & { return Value(); }
  const T& operator*() const& { return Value(); }
  T&& operator*() && { return std::move(*this).Value(); }
  T* operator->() { return &Value(); }
  const T* operator->() const { return &Value(); }

  /// The one line naming what is wrong.
  const std::string& Error() const {
    PW_ASSERT(!ok(), "the error of a good Result: check ok() first");
    return std::get<1>(_state);
  }

 private:
  std::variant<T, std::string> _state;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Failure failure) : _error(std::move(failure.line)), _failed(true) {}

  bool ok() const { return !_failed; }

  /// The one line naming what is wrong.
  const std::string& Error() const {
    PW_ASSERT(!ok(), "the error of a good Result: check ok() first");
    return _error;
  }

 private:
  std::string _error;
  bool _failed = false;
};

/// Success of a Result<void>: `return Ok();`.
inline Result<void> Ok() {
  return {};
}

}  // namespace pw::platform::core

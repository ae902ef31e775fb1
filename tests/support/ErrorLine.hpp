// A Result's error line as a string the tests compare with the line they expect.
#pragma once

#include <string>

#include "platform/core/Result.hpp"

namespace pw::test {

/// The one error line, or "" when the call succeeded.
template <class T>
std::string ErrorLine(const platform::core::Result<T>& result) {
  return result.ok() ? std::string() : result.Error();
}

}  // namespace pw::test

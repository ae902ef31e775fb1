// Failed checks of the code's invariants.
#include "platform/core/Assert.hpp"

#include <cstdio>
#include <cstdlib>

namespace pw::platform::core::detail {

void AssertFailed(const char* file, int line, const char* condition, const char* message) noexcept {
  std::fprintf(stderr, "%s:%d: assertion failed: %s: %s\n", file, line, condition, message);
  std::fflush(stderr);
  std::abort();
}

}  // namespace pw::platform::core::detail

// Comparing device names (keys, gamepad axes and buttons) without regard to the case of
// ASCII letters, so a bindings file may say "space" or "Left shift".
#pragma once

#include <algorithm>
#include <string_view>

namespace pw::platform::input::detail {

constexpr char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return LowerAscii(x) == LowerAscii(y);
         });
}

}  // namespace pw::platform::input::detail

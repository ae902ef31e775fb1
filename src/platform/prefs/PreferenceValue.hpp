// The values the preferences store keeps: each key holds either an int or a string.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace pw::platform::prefs {

using PreferenceValue = std::variant<int, std::string>;

/// Sorted by key, so the saved file lists keys in a stable order.
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

}  // namespace pw::platform::prefs

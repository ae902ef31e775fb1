// The preferences file format: versioned, human-readable JSON such as
//   {"version": 1, "values": {"Language": "de", "Sphere": 12}}
// Integers are JSON integers within int range, strings are JSON strings; nothing else is
// allowed, so anything the game did not write itself is refused rather than half-read.
#pragma once

#include <string>
#include <string_view>

#include "platform/prefs/PreferenceValue.hpp"

namespace pw::platform::prefs {

/// The file version this build writes and the newest one it reads.
inline constexpr int PREFERENCES_FILE_VERSION = 1;

enum class ParseOutcome {
  Ok,
  Corrupted,     // not a preferences file this build understands
  NewerVersion,  // written by a newer build of the game; its layout is unknown here
};

struct ParsedPreferences {
  ParseOutcome outcome = ParseOutcome::Ok;
  PreferenceMap values;  // filled only when the outcome is Ok
  std::string problem;   // one line saying what is wrong and where, when not Ok
};

ParsedPreferences ParsePreferences(std::string_view text);

/// The file contents for these values, ending in a newline. Keys and strings must be
/// valid UTF-8 (the store refuses anything else); throws nlohmann::json::exception if not.
std::string SerializePreferences(const PreferenceMap& values);

}  // namespace pw::platform::prefs

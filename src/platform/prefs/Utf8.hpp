// UTF-8 checks for preference keys, values and the preferences file, and helpers that fit
// player text onto one log line without cutting a character in half.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pw::platform::prefs {

/// Byte offset of the first byte that does not start a well-formed UTF-8 sequence
/// (overlong forms, surrogates and code points above U+10FFFF count as malformed),
/// or std::string_view::npos when the whole text is valid.
std::size_t FindInvalidUtf8(std::string_view text);

inline bool IsValidUtf8(std::string_view text) {
  return FindInvalidUtf8(text) == std::string_view::npos;
}

/// The text cut to at most maxCharacters code points, with "..." appended when cut.
/// Expects valid UTF-8.
std::string ShortenUtf8(std::string_view text, std::size_t maxCharacters);

/// The text as a shortened JSON string literal: quoted, control characters escaped,
/// malformed bytes replaced by U+FFFD. Safe for any bytes.
std::string QuotedForLog(std::string_view text);

}  // namespace pw::platform::prefs

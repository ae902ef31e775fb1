// Log and error lines come from files and folders a player or a modder hands the game:
// a name may hold a line break, a path may not be UTF-8. OneLine makes any text one line
// of valid UTF-8, so a bad file cannot print a second, made-up line, and the --events
// stream and the log file always read back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pw::platform::core {

/// Length of the well-formed UTF-8 sequence starting at text[i] (1 to 4), or 0 when the
/// bytes there are malformed (overlong forms, surrogates and code points above U+10FFFF
/// count as malformed).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);

/// The longest lines OneLine keeps whole, in bytes; longer ones are cut on a character.
constexpr std::size_t MAX_LINE_BYTES = 4000;

/// The text as one line of valid UTF-8: line breaks and other control characters
/// written as \n, \r, \t or \xNN (\u0085, \u2028, \u2029 for Unicode's line breaks),
/// malformed bytes as \xNN, and anything beyond MAX_LINE_BYTES cut with a note of how
/// much was left out. Text that needs none of it comes back unchanged.
std::string OneLine(std::string_view text);

}  // namespace pw::platform::core

// UTF-8 validation following the table of well-formed byte sequences in the Unicode standard.
#include "platform/prefs/Utf8.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/OneLine.hpp"

namespace pw::platform::prefs {
namespace {

// Walks text one UTF-8 sequence at a time to find the first malformed byte, and cuts text by
// counting only the bytes that begin a character. Quoting for the log dumps the text as JSON
// first, with bad bytes replaced, so the shortening step gets the valid UTF-8 it expects.
constexpr std::size_t MAX_QUOTED_CHARACTERS = 60;

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0U) == 0x80U;
}

}  // namespace

std::size_t FindInvalidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t length = core::Utf8SequenceLength(text, i);
    if (length == 0) return i;
    i += length;
  }
  return std::string_view::npos;
}

std::string ShortenUtf8(std::string_view text, std::size_t maxCharacters) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsContinuation(static_cast<unsigned char>(text[i]))) continue;
    // Tested where a further character begins, so the cut never splits one: with a limit of 2,
    // "abc" gives "ab..." while "ab" comes back whole.
    if (characters == maxCharacters) return std::string(text.substr(0, i)) + "...";
    ++characters;
  }
  return std::string(text);
}

std::string QuotedForLog(std::string_view text) {
  const nlohmann::json string = std::string(text);
  return ShortenUtf8(string.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                     MAX_QUOTED_CHARACTERS);
}

}  // namespace pw::platform::prefs

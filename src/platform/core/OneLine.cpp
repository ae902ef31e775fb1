// Escaping text onto one line of valid UTF-8.
#include "platform/core/OneLine.hpp"

namespace pw::platform::core {
namespace {

// Walks the text one UTF-8 sequence at a time and copies or escapes each. Utf8SequenceLength
// decides whether the bytes at a position are well formed, and OneLine uses its answer to choose
// between copying, escaping and how far to step. A malformed byte is escaped alone and the scan
// resumes at the next byte, so good text after it is kept.
bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0U) == 0x80U;
}

void AppendHex(std::string& out, unsigned char byte) {
  static constexpr char DIGITS[] = "0123456789ABCDEF";
  out += "\\x";
  out += DIGITS[byte >> 4];
  out += DIGITS[byte & 0x0FU];
}

}  // namespace

// The caller must keep i below text.size(), since the lead byte is read unchecked.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80U) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80U;   // allowed range of the second byte
  unsigned char high = 0xBFU;  // (narrower after some lead bytes)
  if (lead >= 0xC2U && lead <= 0xDFU) {
    length = 2;
  } else if (lead >= 0xE0U && lead <= 0xEFU) {
    length = 3;
    // E0 9F BF would spell U+07FF, which fits in two bytes, so the second byte must start at A0.
    if (lead == 0xE0U) low = 0xA0U;   // no overlong forms
    if (lead == 0xEDU) high = 0x9FU;  // no surrogates
  } else if (lead >= 0xF0U && lead <= 0xF4U) {
    length = 4;
    if (lead == 0xF0U) low = 0x90U;   // no overlong forms
    if (lead == 0xF4U) high = 0x8FU;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is malformed; this also keeps the reads below in
  // bounds.
  if (text.size() - i < length) return 0;
  const auto second = static_cast<unsigned char>(text[i + 1]);
  if (second < low || second > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (!IsContinuation(static_cast<unsigned char>(text[i + k]))) return 0;
  }
  return length;
}

std::string OneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    // Tested before each character, so none is split, though the last escape may run slightly past
    // the limit. For 4001 plain letters, 4000 are kept and the note says 1; it counts input bytes,
    // not escaped ones.
    if (out.size() >= MAX_LINE_BYTES) {
      out += " ... (" + std::to_string(text.size() - i) + " more bytes left out)";
      break;
    }
    const auto byte = static_cast<unsigned char>(text[i]);
    const std::size_t length = Utf8SequenceLength(text, i);
    if (length == 0) {
      AppendHex(out, byte);
      i++;
      continue;
    }
    if (length == 1) {
      if (byte == '\n') {
        out += "\\n";
      } else if (byte == '\r') {
        out += "\\r";
      } else if (byte == '\t') {
        out += "\\t";
      } else if (byte < 0x20U || byte == 0x7FU) {
        AppendHex(out, byte);
      } else {
        out += static_cast<char>(byte);
      }
      i++;
      continue;
    }
    const std::string_view sequence = text.substr(i, length);
    if (sequence == "\xC2\x85") {
      out += "\\u0085";
    } else if (sequence == "\xE2\x80\xA8") {
      out += "\\u2028";
    } else if (sequence == "\xE2\x80\xA9") {
      // C2 80 to C2 9F encode U+0080 to U+009F, where the second byte equals the code point: C2 9B
      // is written as \x9B.
      out += "\\u2029";
    } else if (length == 2 && byte == 0xC2U && static_cast<unsigned char>(text[i + 1]) < 0xA0U) {
      AppendHex(out, static_cast<unsigned char>(text[i + 1]));  // the other C1 controls
    } else {
      out += sequence;
    }
    i += length;
  }
  return out;
}

}  // namespace pw::platform::core

// Telling the writing system of a text from its code points, so that each stretch of
// one script is shaped by HarfBuzz with that script set and drawn in a font that has it
// (a Hindi menu with a Latin score in it becomes a Devanagari run and a Latin run).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pw::platform::ui::draw {

enum class Script : std::uint8_t {
  /// Spaces, digits, punctuation, symbols, combining marks: they take the script of the
  /// text round them.
  Common,
  Latin,
  Greek,
  Cyrillic,
  Armenian,
  Hebrew,
  Arabic,
  Devanagari,
  Bengali,
  Thai,
  Georgian,
  Hangul,
  /// Hiragana and katakana.
  Kana,
  /// Chinese characters, also in Japanese and Korean text.
  Han,
};

/// The ISO 15924 tag HarfBuzz takes ("Latn", "Deva"); "Zyyy" for Common.
const char* ScriptTag(Script script);
/// The script of one code point.
Script ScriptOf(char32_t codePoint);
/// The script a TextLabel::language hint names: an ISO 15924 tag ("Deva", any case) or a
/// language tag ("hi", "ja-JP", "zh_TW"); Common when it names neither.
Script ScriptFromHint(std::string_view hint);
/// Whether the script is written right to left.
bool IsRightToLeft(Script script);
/// Chinese characters and kana, which lines may break between.
bool BreaksAnywhere(Script script);

/// Decodes the UTF-8 code point at text[i] and moves i past it; a bad byte reads as
/// U+FFFD and moves i by one.
char32_t NextCodePoint(std::string_view text, std::size_t& i);

/// A stretch of text in one script: bytes [begin, end).
struct ScriptRun {
  std::size_t begin = 0;
  std::size_t end = 0;
  Script script = Script::Common;
};

/// Splits text into runs of one script each. Common characters join the run before
/// them (at the start, the first script after them); a text of Common characters only is
/// one run of `fallback`. Clears `out` first.
void SplitScriptRuns(std::string_view text, Script fallback, std::vector<ScriptRun>& out);

}  // namespace pw::platform::ui::draw

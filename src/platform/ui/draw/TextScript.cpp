// TextScript: Unicode blocks to scripts, hints to scripts, UTF-8 decoding, script runs.
#include "platform/ui/draw/TextScript.hpp"

#include <array>
#include <cctype>
#include <string>

namespace pw::platform::ui::draw {

namespace {

// Works out scripts by lookup in sorted or small constant tables, and cuts UTF-8 text into runs
// from the result. SplitScriptRuns drives the path: NextCodePoint decodes one character and
// advances the index, ScriptOf searches the block table for it, and a run is closed when the
// script changes. ScriptFromHint is a separate way in, turning a language or script hint into the
// same enum. Nothing here keeps state between calls. The block table must stay sorted and free of
// overlaps, since the search looks at a single candidate block.
struct Block {
  char32_t first;
  char32_t last;
  Script script;
};

// Sorted by first code point. What is not listed is Common.
constexpr std::array<Block, 45> BLOCKS{{
    {0x0041, 0x005A, Script::Latin},      {0x0061, 0x007A, Script::Latin},
    {0x00AA, 0x00AA, Script::Latin},      {0x00BA, 0x00BA, Script::Latin},
    {0x00C0, 0x00D6, Script::Latin},      {0x00D8, 0x00F6, Script::Latin},
    {0x00F8, 0x02AF, Script::Latin},      {0x0370, 0x03FF, Script::Greek},
    {0x0400, 0x052F, Script::Cyrillic},   {0x0531, 0x058F, Script::Armenian},
    {0x0591, 0x05FF, Script::Hebrew},     {0x0600, 0x06FF, Script::Arabic},
    {0x0750, 0x077F, Script::Arabic},     {0x08A0, 0x08FF, Script::Arabic},
    {0x0900, 0x097F, Script::Devanagari}, {0x0980, 0x09FF, Script::Bengali},
    {0x0E00, 0x0E7F, Script::Thai},       {0x10A0, 0x10FF, Script::Georgian},
    {0x1100, 0x11FF, Script::Hangul},     {0x1C80, 0x1C8F, Script::Cyrillic},
    {0x1E00, 0x1EFF, Script::Latin},      {0x1F00, 0x1FFF, Script::Greek},
    {0x2C60, 0x2C7F, Script::Latin},      {0x2D00, 0x2D2F, Script::Georgian},
    {0x2DE0, 0x2DFF, Script::Cyrillic},   {0x2E80, 0x2FDF, Script::Han},
    {0x3005, 0x3005, Script::Han},        {0x3007, 0x3007, Script::Han},
    {0x3021, 0x3029, Script::Han},        {0x3040, 0x30FF, Script::Kana},
    {0x3130, 0x318F, Script::Hangul},     {0x31F0, 0x31FF, Script::Kana},
    {0x3400, 0x4DBF, Script::Han},        {0x4E00, 0x9FFF, Script::Han},
    {0xA640, 0xA69F, Script::Cyrillic},   {0xA720, 0xA7FF, Script::Latin},
    {0xA8E0, 0xA8FF, Script::Devanagari}, {0xA960, 0xA97F, Script::Hangul},
    {0xAC00, 0xD7FF, Script::Hangul},     {0xF900, 0xFAFF, Script::Han},
    {0xFB1D, 0xFB4F, Script::Hebrew},     {0xFB50, 0xFDFF, Script::Arabic},
    {0xFE70, 0xFEFF, Script::Arabic},     {0xFF66, 0xFF9F, Script::Kana},
    {0x20000, 0x3FFFF, Script::Han},
}};

// Row type of both hint tables. ScriptFromHint compares against a hint it has already lowered, so
// a name with a capital letter would never match.
struct Name {
  std::string_view name;
  Script script;
};

// ISO 15924 tags, lower case.
constexpr std::array<Name, 18> SCRIPT_TAGS{{
    {"latn", Script::Latin},
    {"grek", Script::Greek},
    {"cyrl", Script::Cyrillic},
    {"armn", Script::Armenian},
    {"hebr", Script::Hebrew},
    {"arab", Script::Arabic},
    {"deva", Script::Devanagari},
    {"beng", Script::Bengali},
    {"thai", Script::Thai},
    {"geor", Script::Georgian},
    {"hang", Script::Hangul},
    {"kore", Script::Hangul},
    {"kana", Script::Kana},
    {"hira", Script::Kana},
    {"jpan", Script::Kana},
    {"hani", Script::Han},
    {"hans", Script::Han},
    {"hant", Script::Han},
}};

// Languages by their ISO 639 code, for those not written in Latin letters.
constexpr std::array<Name, 23> LANGUAGES{{
    {"ru", Script::Cyrillic},   {"uk", Script::Cyrillic},   {"be", Script::Cyrillic},
    {"bg", Script::Cyrillic},   {"sr", Script::Cyrillic},   {"mk", Script::Cyrillic},
    {"kk", Script::Cyrillic},   {"el", Script::Greek},      {"hy", Script::Armenian},
    {"he", Script::Hebrew},     {"yi", Script::Hebrew},     {"ar", Script::Arabic},
    {"fa", Script::Arabic},     {"ur", Script::Arabic},     {"hi", Script::Devanagari},
    {"mr", Script::Devanagari}, {"ne", Script::Devanagari}, {"bn", Script::Bengali},
    {"th", Script::Thai},       {"ka", Script::Georgian},   {"ko", Script::Hangul},
    {"ja", Script::Kana},       {"zh", Script::Han},
}};

}  // namespace

// The switch names each enumerator and has no default, which lets a compiler warn when a script is
// added without a tag. The return after it covers values outside the enum.
const char* ScriptTag(Script script) {
  switch (script) {
    case Script::Common:
      return "Zyyy";
    case Script::Latin:
      return "Latn";
    case Script::Greek:
      return "Grek";
    case Script::Cyrillic:
      return "Cyrl";
    case Script::Armenian:
      return "Armn";
    case Script::Hebrew:
      return "Hebr";
    case Script::Arabic:
      return "Arab";
    case Script::Devanagari:
      return "Deva";
    case Script::Bengali:
      return "Beng";
    case Script::Thai:
      return "Thai";
    case Script::Georgian:
      return "Geor";
    case Script::Hangul:
      return "Hang";
    case Script::Kana:
      return "Kana";
    case Script::Han:
      return "Hani";
  }
  return "Zyyy";
}

Script ScriptOf(char32_t c) {
  // A shortcut for spaces, digits and most ASCII punctuation; the range test at the end would give
  // Common for them too.
  if (c < 0x41) return Script::Common;
  // Binary search for the last block starting at or before c.
  std::size_t lo = 0;
  std::size_t hi = BLOCKS.size();
  // BLOCKS[lo] starts at or before c throughout, and hi is either the table's size or a block that
  // starts after c. The loop stops when the two are neighbours.
  while (hi - lo > 1) {
    const std::size_t mid = (lo + hi) / 2;
    if (BLOCKS[mid].first <= c) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  const Block& b = BLOCKS[lo];
  // The block found may end before c, because the table has gaps. U+0905 lands in 0x0900 to 0x097F
  // and is Devanagari, but U+0300 lands on the block ending at 0x02AF and so is Common.
  return c >= b.first && c <= b.last ? b.script : Script::Common;
}

// Only the part before the first '-' or '_' counts: "zh_TW" becomes "zh" and gives Han, "ja-JP"
// becomes "ja" and gives Kana.
Script ScriptFromHint(std::string_view hint) {
  std::string lower;
  for (char ch : hint) {
    if (ch == '-' || ch == '_') break;
    // The cast matters because std::tolower is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
  }
  // Reached for an empty hint and for one that starts with a separator.
  if (lower.empty()) return Script::Common;
  for (const Name& n : SCRIPT_TAGS) {
    if (n.name == lower) return n.script;
  }
  for (const Name& n : LANGUAGES) {
    if (n.name == lower) return n.script;
  }
  // Any other two- or three-letter language code is taken as written in Latin letters
  // (en, de, fr, es, it, pt, tr, ...).
  if (lower.size() == 2 || lower.size() == 3) return Script::Latin;
  return Script::Common;
}

bool IsRightToLeft(Script script) {
  return script == Script::Arabic || script == Script::Hebrew;
}

// Hangul is left out, so WrapParagraph breaks Korean text at spaces only.
bool BreaksAnywhere(Script script) {
  return script == Script::Han || script == Script::Kana;
}

// Needs i < text.size(), as the first byte is read unchecked. The lead byte's high bits tell how
// many continuation bytes follow, and each adds six bits: E0 A4 85 goes 0, 0x24, 0x905 and moves i
// by three. Each path moves i by at least one, so loops over a text end even on broken input.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  constexpr char32_t BAD = 0xFFFD;
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b0 = byte(i);
  int extra = 0;
  char32_t c = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    c = b0 & 0x1Fu;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    c = b0 & 0x0Fu;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    c = b0 & 0x07u;
  } else {
    // A continuation byte with no lead byte before it, or a byte from 0xF8 up, which starts no
    // sequence.
    ++i;
    return BAD;
  }
  // i + extra is the index of the last byte needed, so this catches a sequence cut off by the end
  // of the text before it is read.
  if (i + static_cast<std::size_t>(extra) >= text.size()) {
    ++i;
    return BAD;
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char b = byte(i + static_cast<std::size_t>(k));
    if ((b & 0xC0) != 0x80) {
      // Moving by one instead of the whole sequence lets the next call start at the byte that
      // broke it, which may begin a good character.
      ++i;
      return BAD;
    }
    c = (c << 6) | (b & 0x3Fu);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return c;
}

// The runs cover the text without gaps or overlaps. Four Latin letters, two spaces and three
// two-byte Cyrillic letters give [0, 6) Latin and [6, 12) Cyrillic. Bad bytes decode to U+FFFD,
// which is Common, so they do not split a run.
void SplitScriptRuns(std::string_view text, Script fallback, std::vector<ScriptRun>& out) {
  out.clear();
  if (text.empty()) return;
  Script current = Script::Common;
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < text.size();) {
    // Kept because decoding moves i past the character, while a new run has to start at its first
    // byte.
    const std::size_t at = i;
    const Script s = ScriptOf(NextCodePoint(text, i));
    if (s == Script::Common || s == current) continue;
    // The first real script claims the Common characters before it, so runStart stays where it is.
    if (current == Script::Common) {
      current = s;
      continue;
    }
    out.push_back({runStart, at, current});
    runStart = at;
    current = s;
  }
  // The loop closes a run only when another script begins, so the last one is always still open
  // here.
  out.push_back({runStart, text.size(), current == Script::Common ? fallback : current});
}

}  // namespace pw::platform::ui::draw

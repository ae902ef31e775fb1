// TextShaper: script runs, line breaking and wrapping, and drawing runs into coverage.
#include "platform/ui/draw/TextShaper.hpp"

#include <algorithm>

namespace pw::platform::ui::draw {

namespace {

// Turns text into runs, runs into lines, and lines into one coverage bitmap. Layout settles the
// fallback script and the Han language, cuts the text at newlines and passes each piece to
// WrapParagraph, which measures candidate lines with ShapeLine and records the chosen ones with
// AddLine. Rasterize later draws the recorded runs by their byte offsets, so it must be given the
// text that Layout saw. The scratch string, script runs and breaks are members overwritten by each
// use, so nothing may hold on to them across calls.
bool IsSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == 0x3000;
}

/// Moves end back over trailing spaces.
std::size_t TrimEnd(std::string_view text, std::size_t begin, std::size_t end) {
  while (end > begin) {
    if (text[end - 1] == ' ' || text[end - 1] == '\t') {
      --end;
    } else if (end - begin >= 3 && text.substr(end - 3, 3) == "\xE3\x80\x80") {
      // The ideographic space U+3000 is three bytes in UTF-8, so it is removed whole.
      end -= 3;
    } else {
      break;
    }
  }
  return end;
}

}  // namespace

// Script and direction are settings that stay on the font, so both measuring and drawing set them
// first. Otherwise a run could be drawn with another run's shaping and no longer match its
// measured width.
void TextShaper::PrepareFont(TTF_Font* font, Script script) {
  TTF_SetFontScriptName(font, ScriptTag(script));
  TTF_SetFontDirection(font, IsRightToLeft(script) ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

// The pointer is good only until the next call, which overwrites the same buffer.
const char* TextShaper::Scratch(std::string_view text) {
  _scratch.assign(text);
  return _scratch.c_str();
}

TTF_Font* TextShaper::FontFor(const Context& c, Script script) {
  const FontFace* face = _fonts.FaceFor(script, c.style->bold, c.hanLanguage);
  return face != nullptr ? _fonts.Open(*face, c.style->pixelSize) : nullptr;
}

// Returns the width of the bytes [begin, end) as one line. With runs null it only measures, which
// is how WrapParagraph tries out line ends.
int TextShaper::ShapeLine(const Context& c, std::size_t begin, std::size_t end,
                          std::vector<ShapedRun>* runs) {
  SplitScriptRuns(c.text.substr(begin, end - begin), c.fallback, _scriptRuns);
  int pen = 0;
  for (const ScriptRun& r : _scriptRuns) {
    ShapedRun run;
    // SplitScriptRuns saw only a slice, so its offsets are shifted back to offsets in the whole
    // text.
    run.begin = begin + r.begin;
    run.end = begin + r.end;
    run.script = r.script;
    run.font = FontFor(c, r.script);
    run.x = pen;
    if (run.font != nullptr) {
      PrepareFont(run.font, run.script);
      int w = 0;
      int h = 0;
      // If measuring fails, or there is no font, the width stays 0 and the run is still recorded
      // without moving the pen.
      if (TTF_SizeUTF8(run.font, Scratch(c.text.substr(run.begin, run.end - run.begin)), &w, &h) ==
          0) {
        run.width = w;
      }
    }
    pen += run.width;
    if (runs != nullptr) runs->push_back(run);
  }
  return pen;
}

void TextShaper::AddLine(const Context& c, std::size_t begin, std::size_t end, TextLayout& out) {
  end = TrimEnd(c.text, begin, end);
  TextLine line;
  // Must be read before ShapeLine appends, since the run count is the growth from here.
  line.firstRun = out.runs.size();
  // A blank line gets no runs but is still added, so it takes up its height.
  line.width = begin < end ? ShapeLine(c, begin, end, &out.runs) : 0;
  line.runCount = out.runs.size() - line.firstRun;
  out.width = std::max(out.width, line.width);
  out.lines.push_back(line);
}

void TextShaper::WrapParagraph(const Context& c, std::size_t begin, std::size_t end, int maxWidth,
                               TextLayout& out) {
  if (maxWidth <= 0 || begin == end) {
    AddLine(c, begin, end, out);
    return;
  }
  // Where a line may end: after a stretch of spaces, and before and after each Chinese
  // or Japanese character.
  _breaks.clear();
  for (std::size_t i = begin; i < end;) {
    const std::size_t at = i;
    const char32_t cp = NextCodePoint(c.text, i);
    if (IsSpace(cp)) {
      std::size_t j = i;
      // j looks one character ahead without moving i, so a stretch of spaces gives one break,
      // after its last space.
      if (j >= end || !IsSpace(NextCodePoint(c.text, j))) _breaks.push_back(i);
    } else if (BreaksAnywhere(ScriptOf(cp))) {
      // Skips an offset that the character before has already added. One Latin letter followed by
      // two three-byte Han characters gives 1, 4, 7.
      if (at > begin && (_breaks.empty() || _breaks.back() != at)) _breaks.push_back(at);
      _breaks.push_back(i);
    }
  }
  if (_breaks.empty() || _breaks.back() != end) _breaks.push_back(end);

  std::size_t lineStart = begin;
  std::size_t lastFit = std::string_view::npos;
  // Greedy fill. With a limit of 100 and widths of 40, 90 and 130 up to three breaks, the second
  // becomes lastFit, the third overflows, and the line ends at the second. k is not advanced then,
  // so the third break is measured again from the new line start.
  for (std::size_t k = 0; k < _breaks.size();) {
    const std::size_t b = _breaks[k];
    if (b <= lineStart) {
      ++k;
      continue;
    }
    // Spaces at the break are left out of the measure, so they cannot push a fitting word to the
    // next line.
    const std::size_t trimmed = TrimEnd(c.text, lineStart, b);
    if (ShapeLine(c, lineStart, trimmed, nullptr) <= maxWidth) {
      lastFit = b;
      ++k;
    } else if (lastFit != std::string_view::npos) {
      AddLine(c, lineStart, lastFit, out);
      lineStart = lastFit;
      lastFit = std::string_view::npos;
    } else {
      // Not even the first stretch fits, so it gets a line of its own and overflows; waiting for a
      // fit would never end.
      AddLine(c, lineStart, b, out);
      lineStart = b;
      ++k;
    }
  }
  if (lastFit != std::string_view::npos) AddLine(c, lineStart, lastFit, out);
}

void TextShaper::Layout(std::string_view text, const TextStyle& style, int maxWidth,
                        TextLayout& out) {
  out.runs.clear();
  out.lines.clear();
  out.width = out.height = out.ascent = out.descent = out.lineSkip = 0;
  if (text.empty()) return;

  Context c;
  c.text = text;
  c.style = &style;
  const Script hinted = ScriptFromHint(style.language);
  c.fallback = hinted != Script::Common ? hinted : Script::Latin;
  c.hanLanguage = style.language;
  if (c.hanLanguage.empty()) {
    // Kana or Hangul beside Chinese characters say which language they are in.
    for (std::size_t i = 0; i < text.size();) {
      const Script s = ScriptOf(NextCodePoint(text, i));
      if (s == Script::Kana) {
        c.hanLanguage = "ja";
        break;
      }
      // Keeps scanning, because kana later in the text still changes the answer to "ja".
      if (s == Script::Hangul) c.hanLanguage = "ko";
    }
  }

  std::size_t paragraph = 0;
  // A text ending in a newline goes round once more with an empty paragraph, which adds a blank
  // last line.
  while (true) {
    const std::size_t nl = text.find('\n', paragraph);
    const std::size_t end = nl == std::string_view::npos ? text.size() : nl;
    WrapParagraph(c, paragraph, end, maxWidth, out);
    if (nl == std::string_view::npos) break;
    paragraph = nl + 1;
  }

  for (const ShapedRun& run : out.runs) {
    if (run.font == nullptr) continue;
    out.ascent = std::max(out.ascent, TTF_FontAscent(run.font));
    // SDL_ttf reports the descent as a negative number below the baseline, so it is negated here.
    out.descent = std::max(out.descent, -TTF_FontDescent(run.font));
    out.lineSkip = std::max(out.lineSkip, TTF_FontLineSkip(run.font));
  }
  if (out.width > 0) {
    // Lines share one spacing: ascent 12, descent 4, skip 18 and three lines give 12 + 4 + 2 * 18
    // = 52. A layout without width keeps height 0.
    out.height = out.ascent + out.descent +
                 static_cast<int>(out.lines.size() - 1) * std::max(out.lineSkip, 1);
  }
}

int TextShaper::Width(std::string_view text, const TextStyle& style) {
  TextLayout layout;
  // A maxWidth of 0 turns wrapping off; newlines still split, and the widest line is returned.
  Layout(text, style, 0, layout);
  return layout.width;
}

void TextShaper::Rasterize(std::string_view text, const TextLayout& layout, LineAlign align,
                           std::vector<std::uint8_t>& coverage) {
  const int w = layout.width;
  const int h = layout.height;
  coverage.assign(static_cast<std::size_t>(std::max(w, 0) * std::max(h, 0)), 0);
  if (w <= 0 || h <= 0) return;
  const SDL_Color white{255, 255, 255, 255};
  for (std::size_t li = 0; li < layout.lines.size(); ++li) {
    const TextLine& line = layout.lines[li];
    const int baseline = layout.ascent + static_cast<int>(li) * layout.lineSkip;
    int lineX = 0;
    if (align == LineAlign::Center) lineX = (w - line.width) / 2;
    if (align == LineAlign::Right) lineX = w - line.width;
    for (std::size_t r = line.firstRun; r < line.firstRun + line.runCount; ++r) {
      const ShapedRun& run = layout.runs[r];
      if (run.font == nullptr || run.width <= 0) continue;
      PrepareFont(run.font, run.script);
      SDL_Surface* surface = TTF_RenderUTF8_Blended(
          run.font, Scratch(text.substr(run.begin, run.end - run.begin)), white);
      if (surface == nullptr) continue;
      SDL_LockSurface(surface);
      // Puts fonts of different heights on one baseline: on the first line, with a layout ascent
      // of 14, a font with ascent 11 starts at row 3.
      const int top = baseline - TTF_FontAscent(run.font);
      const int left = lineX + run.x;
      const SDL_PixelFormat* format = surface->format;
      for (int y = 0; y < surface->h; ++y) {
        const int dy = top + y;
        if (dy < 0 || dy >= h) continue;
        // Rows are stepped by pitch, which is in bytes and may include padding, so it cannot be
        // replaced by the width.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        std::uint8_t* out = coverage.data() + static_cast<std::size_t>(dy * w);
        for (int x = 0; x < surface->w; ++x) {
          const int dx = left + x;
          // Glyphs can reach outside the measured box, and writing there would spill into a
          // neighbouring row or past the buffer.
          if (dx < 0 || dx >= w) continue;
          const auto a = static_cast<std::uint8_t>((row[x] & format->Amask) >> format->Ashift);
          // Taking the larger value keeps the pixels of an earlier run where the surfaces of two
          // runs overlap.
          out[dx] = std::max(out[dx], a);
        }
      }
      SDL_UnlockSurface(surface);
      SDL_FreeSurface(surface);
    }
  }
}

}  // namespace pw::platform::ui::draw

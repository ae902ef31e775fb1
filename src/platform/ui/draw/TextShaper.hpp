// Lays out and rasterises a label's text: split into runs of one script, each shaped by
// HarfBuzz (through SDL_ttf, with the run's script and direction set) in the font that
// writes it, broken into lines at newlines and, given a width, wrapped at spaces or
// between Chinese and Japanese characters. The result is an 8-bit coverage bitmap the
// canvas tints with the label's colour. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/draw/FontLibrary.hpp"
#include "platform/ui/draw/TextScript.hpp"

namespace pw::platform::ui::draw {

struct TextStyle {
  /// The em height in screen pixels.
  int pixelSize = 14;
  bool bold = false;
  /// TextLabel::language: a script tag or language that Common-only text and Chinese
  /// characters follow; empty tells everything from the text.
  std::string_view language;
};

enum class LineAlign : std::uint8_t { Left, Center, Right };

/// One run of one script on a line.
struct ShapedRun {
  /// Bytes [begin, end) of the text.
  std::size_t begin = 0;
  std::size_t end = 0;
  Script script = Script::Common;
  /// nullptr when no font writes this script: the run takes no room and is not drawn.
  TTF_Font* font = nullptr;
  /// From the line's left edge, pixels.
  int x = 0;
  int width = 0;
};

struct TextLine {
  std::size_t firstRun = 0;
  std::size_t runCount = 0;
  int width = 0;
};

/// Pixel sizes of a laid-out text; lines go down from the top.
struct TextLayout {
  std::vector<ShapedRun> runs;
  std::vector<TextLine> lines;
  /// The widest line.
  int width = 0;
  /// From the first line's ascent to the last line's descent.
  int height = 0;
  /// The tallest ascent and descent of the fonts used, and the distance between lines.
  int ascent = 0;
  int descent = 0;
  int lineSkip = 0;
};

class TextShaper {
 public:
  explicit TextShaper(FontLibrary& fonts) : _fonts(fonts) {}

  /// Lays text out; maxWidth > 0 wraps lines to that many pixels (a single word wider
  /// than that overflows). Trailing spaces of a line take no room.
  void Layout(std::string_view text, const TextStyle& style, int maxWidth, TextLayout& out);
  /// The width of the text on one line, in pixels.
  int Width(std::string_view text, const TextStyle& style);
  /// Draws a layout of the same text into `coverage`: layout.width x layout.height bytes,
  /// top row first, 0 (empty) to 255 (covered); each line aligned within the width.
  void Rasterize(std::string_view text, const TextLayout& layout, LineAlign align,
                 std::vector<std::uint8_t>& coverage);

 private:
  struct Context {
    std::string_view text;
    const TextStyle* style = nullptr;
    Script fallback = Script::Latin;
    /// The language Chinese characters follow.
    std::string_view hanLanguage;
  };
  int ShapeLine(const Context& c, std::size_t begin, std::size_t end, std::vector<ShapedRun>* runs);
  void AddLine(const Context& c, std::size_t begin, std::size_t end, TextLayout& out);
  void WrapParagraph(const Context& c, std::size_t begin, std::size_t end, int maxWidth,
                     TextLayout& out);
  TTF_Font* FontFor(const Context& c, Script script);
  /// Sets the script and direction HarfBuzz shapes the next call with.
  static void PrepareFont(TTF_Font* font, Script script);
  /// NUL-terminated copy for SDL_ttf.
  const char* Scratch(std::string_view text);

  FontLibrary& _fonts;
  std::string _scratch;
  std::vector<ScriptRun> _scriptRuns;
  std::vector<std::size_t> _breaks;
};

}  // namespace pw::platform::ui::draw

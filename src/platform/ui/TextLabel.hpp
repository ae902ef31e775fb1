// A line or block of UTF-8 text drawn in its RectTransform's rectangle, in the colour of
// the graphic. Shaping and drawing are the renderer's; this holds what to draw. The text
// version goes up each time the text changes, so the renderer can keep a laid-out label
// until its version, fontSize, alignment, language or rectangle size change.
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/Graphic.hpp"
#include "platform/ui/NamedEnum.hpp"

namespace pw::platform::ui {

/// Where the text sits in the rectangle: vertical place, then horizontal.
enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};
template <>
struct EnumNames<TextAlignment> {
  static constexpr std::array<std::string_view, 9> NAMES{
      "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
      "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
};

class TextLabel : public Graphic {
  PW_COMPONENT(TextLabel)
 public:
  /// The height of a line's em box, in reference units.
  int fontSize = 14;
  TextAlignment alignment = TextAlignment::UpperLeft;
  /// A hint for shaping and font choice: an ISO 15924 script ("Deva", "Arab") or a
  /// language tag ("hi"); empty lets the renderer tell from the text.
  std::string language;
  /// The bold face of the font.
  bool bold = false;
  /// A dark drop shadow this far below and right of the text, in reference units (0 =
  /// none): keeps white text readable over a bright sky.
  float shadow = 0.0f;

  const std::string& Text() const { return _text; }
  /// Bumps TextVersion when the text differs from the current one.
  void SetText(std::string text);
  /// Starts at 0 and goes up by one on each change of the text.
  std::uint64_t TextVersion() const { return _textVersion; }

  static void Describe(core::TypeBuilder<TextLabel>& t) {
    DescribeGraphic(t);
    t.Field("text", &TextLabel::_text)
        .Field("fontSize", &TextLabel::fontSize)
        .Limit(core::limits::FONT_PIXELS)
        .Field("alignment", &TextLabel::alignment)
        .Field("language", &TextLabel::language)
        .Field("bold", &TextLabel::bold)
        .Field("shadow", &TextLabel::shadow);
  }

 private:
  std::string _text;
  std::uint64_t _textVersion = 0;
};

}  // namespace pw::platform::ui

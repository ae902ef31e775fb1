// The UTF-8 check that decides whether a preferences file, key or value is well-formed text.
#include <string>

#include <gtest/gtest.h>

#include "platform/prefs/Utf8.hpp"

namespace pw::platform::prefs {
namespace {

TEST(Utf8, FindsTheFirstMalformedByte) {
  constexpr auto VALID = std::string_view::npos;
  const struct {
    std::string text;
    std::size_t firstBad;
  } cases[] = {
      {"", VALID},
      {std::string("nul\0ok", 6), VALID},
      {"\x7F", VALID},
      {"\xC2\x80 \xDF\xBF", VALID},                       // two-byte range
      {"\xE0\xA0\x80 \xED\x9F\xBF \xEE\x80\x80", VALID},  // around the surrogates
      {"\xF0\x90\x80\x80 \xF4\x8F\xBF\xBF", VALID},       // U+10000 and U+10FFFF
      {"ab\x80", 2},                                      // stray continuation byte
      {"\xC0\xAF", 0},                                    // overlong '/'
      {"\xC1\xBF", 0},                                    // overlong
      {"\xE0\x9F\xBF", 0},                                // overlong three-byte
      {"\xF0\x8F\xBF\xBF", 0},                            // overlong four-byte
      {"a\xED\xA0\x80", 1},                               // high surrogate
      {"\xED\xBF\xBF", 0},                                // low surrogate
      {"\xF4\x90\x80\x80", 0},                            // above U+10FFFF
      {"\xF5\x80\x80\x80", 0},
      {"\xFE\xFF", 0},
      {"ok\xE2\x82", 2},  // cut off at the end
      {"\xE2\x82(", 0},   // cut off in the middle
      {"\xF0\x9F\x98", 0},
      {"\xC3\xA9\xC3", 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindInvalidUtf8(c.text), c.firstBad) << testing::PrintToString(c.text);
  }
}

TEST(Utf8, ShortensWithoutSplittingACharacter) {
  EXPECT_EQ(ShortenUtf8("Größe", 3), "Grö...");
  EXPECT_EQ(ShortenUtf8("Größe", 5), "Größe");
  EXPECT_EQ(ShortenUtf8("✈✈✈", 1), "✈...");
  EXPECT_EQ(QuotedForLog("a\n\"b\"\xFF"), "\"a\\n\\\"b\\\"\xEF\xBF\xBD\"");
}

}  // namespace
}  // namespace pw::platform::prefs

// Text as each of the game's languages needs it: script runs told from the code points,
// fonts found per language, HarfBuzz shaping with the run's script set, and wrapping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/draw/FontLibrary.hpp"
#include "platform/ui/draw/TextScript.hpp"
#include "platform/ui/draw/TextShaper.hpp"

namespace pw::platform::ui::draw {
namespace {

// Follows text from bytes to pixels: code points are read from UTF-8, the text is cut into runs of
// one script, a face is found for each run, and the shaper lays the runs out in lines and
// rasterizes them. The TextScript tests work on strings alone, while the TextShaperTest ones need
// the fonts that SetUp loads. Expected widths are measured with SDL_ttf or with the shaper itself
// instead of being written down, so they do not depend on one version of a font.
struct RunsCase {
  const char* text;
  const char* hint;
  std::vector<std::pair<std::string, Script>> runs;
};

TEST(TextScript, SplitsTextIntoRunsOfOneScript) {
  // Digits, spaces and punctuation have no script of their own. They stay with the run before
  // them, as in "Score ", or join the first run when they lead the text, as "12 " joins the Han
  // run. Text made of nothing else takes the fallback script.
  const RunsCase cases[] = {
      {"Hello, world", "", {{"Hello, world", Script::Latin}}},
      {"Привет, мир", "", {{"Привет, мир", Script::Cyrillic}}},
      {"स्कोर: 12", "", {{"स्कोर: 12", Script::Devanagari}}},
      {"Score स्कोर", "", {{"Score ", Script::Latin}, {"स्कोर", Script::Devanagari}}},
      {"12 日本語です", "", {{"12 日本語", Script::Han}, {"です", Script::Kana}}},
      {"점수 100", "", {{"점수 100", Script::Hangul}}},
      {"(42)", "", {{"(42)", Script::Latin}}},
      {"42", "hi", {{"42", Script::Devanagari}}},
      {"", "", {}},
  };
  std::vector<ScriptRun> runs;
  for (const RunsCase& c : cases) {
    const Script hinted = ScriptFromHint(c.hint);
    // An empty hint reads as Common, which is no script to shape with, so Latin stands in: "(42)"
    // becomes Latin, while "42" hinted "hi" becomes Devanagari. The vector is reused, so the split
    // must also drop old runs, which the empty last case checks.
    SplitScriptRuns(c.text, hinted == Script::Common ? Script::Latin : hinted, runs);
    // Fatal, because the loop below uses the index of a found run to read the expected ones.
    ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
    const std::string text = c.text;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      // Offsets are bytes with the end left out. "Score स्कोर" gives 0..6 and 6..21, as each
      // Devanagari code point takes three bytes.
      EXPECT_EQ(text.substr(runs[i].begin, runs[i].end - runs[i].begin), c.runs[i].first);
      EXPECT_EQ(runs[i].script, c.runs[i].second) << c.text << " run " << i;
    }
  }
}

// A hint may be a script tag or a language code, with a region after a hyphen or an underscore.
// Unknown and empty hints both give Common, so a caller needs its own fallback.
TEST(TextScript, HintsNameScriptsOrLanguages) {
  EXPECT_EQ(ScriptFromHint("Deva"), Script::Devanagari);
  EXPECT_EQ(ScriptFromHint("hi"), Script::Devanagari);
  EXPECT_EQ(ScriptFromHint("ja-JP"), Script::Kana);
  EXPECT_EQ(ScriptFromHint("zh_TW"), Script::Han);
  EXPECT_EQ(ScriptFromHint("tr"), Script::Latin);
  EXPECT_EQ(ScriptFromHint("ru"), Script::Cyrillic);
  EXPECT_EQ(ScriptFromHint(""), Script::Common);
  EXPECT_EQ(ScriptFromHint("Klingon"), Script::Common);
}

TEST(TextScript, BadUtf8ReadsAsReplacementCharacters) {
  const std::string text = "a\xC3";  // a lead byte with nothing after it
  std::size_t i = 0;
  EXPECT_EQ(NextCodePoint(text, i), U'a');
  EXPECT_EQ(NextCodePoint(text, i), U'\uFFFD');
  // The index must move past a bad byte too, here from 1 to 2, or a loop that reads until the end
  // would never finish.
  EXPECT_EQ(i, text.size());
}

class TextShaperTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no test measures text without fonts.
  void SetUp() override {
    auto started = fonts.Init();
    ASSERT_TRUE(started.ok()) << started.Error();
  }
  /// The width SDL_ttf gives for the text in the face, with a script set or none.
  static int RawWidth(const FontFace& face, int size, const std::string& text, const char* script) {
    // A font is opened for each measurement, so a script set for one cannot leak into the next.
    // The index selects the face inside a file that holds several.
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), size, face.index);
    if (font == nullptr) return -1;
    if (script != nullptr) TTF_SetFontScriptName(font, script);
    int w = 0;
    int h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    TTF_CloseFont(font);
    return w;
  }

  // Declared before the shaper, which is built from it: members are constructed in this order and
  // destroyed in reverse.
  FontLibrary fonts;
  TextShaper shaper{fonts};
};

TEST_F(TextShaperTest, DevanagariIsShapedWithItsScriptSet) {
  const FontFace* face = fonts.FaceFor(Script::Devanagari, false, "");
  ASSERT_NE(face, nullptr) << "no Devanagari font";
  EXPECT_NE(face->file.find("Devanagari"), std::string::npos) << face->file;
  for (const char* word : {"क्षत्रिय", "हिन्दी"}) {
    const int shaped = RawWidth(*face, 48, word, "Deva");
    EXPECT_EQ(shaper.Width(word, {48, false, ""}), shaped) << word;
    EXPECT_EQ(shaper.Width(word, {48, false, "hi"}), shaped) << word;
    // Guards the two checks above. If the width were the same with no script set, they would pass
    // even for a shaper that never sets one.
    EXPECT_NE(RawWidth(*face, 48, word, nullptr), shaped) << word << ": shaping changes nothing?";
  }
  // A mixed line is a Latin run and a Devanagari run, each in its own font.
  const FontFace* latin = fonts.FaceFor(Script::Latin, false, "");
  ASSERT_NE(latin, nullptr);
  // The space belongs to the Latin run, so it is measured in the Latin font.
  EXPECT_EQ(shaper.Width("Score हिन्दी", {48, false, ""}),
            RawWidth(*latin, 48, "Score ", "Latn") + RawWidth(*face, 48, "हिन्दी", "Deva"));
}

TEST_F(TextShaperTest, ChineseCharactersFollowTheLanguageToItsCjkFace) {
  const FontFace* ja = fonts.FaceFor(Script::Kana, false, "");
  const FontFace* ko = fonts.FaceFor(Script::Hangul, false, "");
  const FontFace* zh = fonts.FaceFor(Script::Han, false, "zh");
  const FontFace* hanInJapanese = fonts.FaceFor(Script::Han, false, "ja");
  ASSERT_NE(ja, nullptr);
  ASSERT_NE(ko, nullptr);
  ASSERT_NE(zh, nullptr);
  EXPECT_NE(ja->file.find("CJK"), std::string::npos) << ja->file;
  EXPECT_NE(ko->file.find("CJK"), std::string::npos) << ko->file;
  // Compares pointers: Han text hinted as Japanese must get the very face that Kana gets, so that
  // one Japanese line does not mix two fonts.
  EXPECT_EQ(hanInJapanese, ja);
  EXPECT_NE(zh, ja) << "Chinese and Japanese draw the same characters differently";
  EXPECT_GT(shaper.Width("日本語です", {32, false, ""}), 0);
  EXPECT_GT(shaper.Width("한국어", {32, false, ""}), 0);
}

TEST_F(TextShaperTest, BoldTakesTheBoldFace) {
  const FontFace* regular = fonts.FaceFor(Script::Latin, false, "");
  const FontFace* bold = fonts.FaceFor(Script::Latin, true, "");
  ASSERT_NE(bold, nullptr);
  EXPECT_TRUE(bold->bold);
  EXPECT_NE(bold->file, regular->file);
  // The wider result shows that the style's bold flag reaches the choice of face inside the
  // shaper, beyond what the library returns when asked directly.
  EXPECT_GT(shaper.Width("PAPERWING", {48, true, ""}), shaper.Width("PAPERWING", {48, false, ""}));
}

TEST_F(TextShaperTest, LinesWrapAtSpacesOrBetweenCjkCharactersToFitTheWidth) {
  TextLayout layout;
  const TextStyle style{24, false, ""};
  // Two pixels to spare let the first three words fit but not "sphere", so the break can fall in
  // one place only.
  const int width = shaper.Width("Collect every glowing", style) + 2;
  shaper.Layout("Collect every glowing sphere", style, width, layout);
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_EQ(layout.lines[0].width, width - 2) << "the space before 'sphere' takes no room";
  // Line skip counts once for each line after the first: an ascent of 22, a descent of 6 and a
  // skip of 30 would give 58 for two lines.
  EXPECT_EQ(layout.height, layout.ascent + layout.descent + layout.lineSkip);

  shaper.Layout("Collect every glowing sphere", style, 0, layout);
  EXPECT_EQ(layout.lines.size(), 1u) << "no width, no wrapping";
  shaper.Layout("Fuel\n\nlow", style, 0, layout);
  EXPECT_EQ(layout.lines.size(), 3u) << "an empty line keeps its place";

  const int cjk = shaper.Width("すべての球を集めよう", style);
  // The ten characters have no space between them. If each were 24 wide, the limit would be 240 /
  // 3 + 5 = 85, room for three, and the text would take four lines.
  shaper.Layout("すべての球を集めよう", style, cjk / 3 + 5, layout);
  EXPECT_GE(layout.lines.size(), 3u);
  for (const TextLine& line : layout.lines) EXPECT_LE(line.width, cjk / 3 + 5);

  shaper.Layout("Supercalifragilistic", style, 20, layout);
  EXPECT_EQ(layout.lines.size(), 1u) << "a word wider than the box overflows whole";
}

TEST_F(TextShaperTest, EveryGameLanguageHasEveryGlyphOfItsLabels) {
  // A label of each of the game's scripts, with the hint its language gives its labels:
  // every character that is not a space must be in the font of its run, or the player
  // sees a missing-glyph box.
  const std::pair<const char*, const char*> labels[] = {
      {"de", "Gesamtpunktzahl: 42 · Über die Hügel, Straße"},
      {"fr", "Total des points : 42 · Écran, élevé, ça, où"},
      {"es", "¡Recoge cada esfera! Año, señal"},
      {"pt", "Coração, pontuação, não"},
      {"pl", "Suma punktów: zażółć gęślą jaźń"},
      {"ru", "Всего Очков: 42 · Ёлка, подъём"},
      {"uk", "Всього Очок: їжак, ґанок, єнот"},
      {"hi", "कुल अंक: 42, ईंधन ख़त्म हो गया! फिर से"},
      {"ko", "총 점: 42 · 한국어, 다시 날기"},
      {"ja", "合計ポイント: 42 · 燃料切れ、もう一度"},
      {"zh-CN", "燃料耗尽，再飞一次：直"},
  };
  TextLayout layout;
  for (const auto& [hint, text] : labels) {
    shaper.Layout(text, {32, false, hint}, 0, layout);
    // Runs carry byte offsets into the text given to Layout, so the characters are read back from
    // that same string.
    const std::string_view all = text;
    for (const ShapedRun& run : layout.runs) {
      ASSERT_NE(run.font, nullptr) << hint << ": no font for " << ScriptTag(run.script);
      // The loop header has no step because NextCodePoint advances the index itself, also before
      // the continue.
      for (std::size_t i = run.begin; i < run.end;) {
        const char32_t cp = NextCodePoint(all, i);
        if (cp == U' ') continue;
        // SDL_ttf returns the glyph's index here, and 0 when the font lacks the character.
        EXPECT_TRUE(TTF_GlyphIsProvided32(run.font, cp))
            << hint << ": U+" << std::hex << static_cast<unsigned>(cp) << " in " << text;
      }
    }
  }
}

TEST_F(TextShaperTest, HanCharactersTakeTheJapaneseOrTheChineseFormsByTheHint) {
  // 直 and 角 are drawn differently by Japanese and Chinese readers' conventions.
  const TextStyle japanese{64, false, "ja"};
  const TextStyle chinese{64, false, "zh-CN"};
  TextLayout layout;
  std::vector<std::uint8_t> ja;
  std::vector<std::uint8_t> zh;
  shaper.Layout("直角", japanese, 0, layout);
  shaper.Rasterize("直角", layout, LineAlign::Left, ja);
  // Kept now because the next Layout call overwrites the same layout.
  const int jaWidth = layout.width;
  shaper.Layout("直角", chinese, 0, layout);
  shaper.Rasterize("直角", layout, LineAlign::Left, zh);
  ASSERT_FALSE(ja.empty());
  ASSERT_EQ(jaWidth, layout.width);
  // Byte-by-byte comparison only makes sense for bitmaps of equal size.
  ASSERT_EQ(ja.size(), zh.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < ja.size(); ++i) differing += ja[i] != zh[i] ? 1 : 0;
  // Two percent of the bytes must differ: more than 240 in a bitmap of 12000.
  EXPECT_GT(differing, ja.size() / 50) << "the same glyphs in Japanese and in Chinese";
}

}  // namespace
}  // namespace pw::platform::ui::draw

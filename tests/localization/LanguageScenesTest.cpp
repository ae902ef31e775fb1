// The languages in the game's own scenes: a level's menu in each stored language with
// its score, the language menu chosen by a click changing the labels in the same scene,
// every translated label of every scene with its twelve texts, and every one of them
// fitting its box (and its button) in every language, with a glyph for every character;
// the words components write from code as well; and no label a player reads is left
// without its translations, but for a short list of texts that stay as they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "flight/ControlsPrefs.hpp"
#include "localization/Languages.hpp"
#include "localization/TextLanguage.hpp"
#include "localization/TotalSpheres.hpp"
#include "localization/WordsLanguage.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SystemLocale.hpp"
#include "platform/prefs/PreferencesStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerRouter.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/draw/FontLibrary.hpp"
#include "platform/ui/draw/TextShaper.hpp"
#include "support/Levels.hpp"
#include "support/TestGame.hpp"

using namespace pw::localization;
using pw::platform::core::LogCapture;
using pw::platform::core::LogLevel;
using pw::platform::core::Scene;
using pw::platform::core::SceneObject;
using pw::platform::core::SystemLocale;
using pw::platform::core::Time;
using pw::platform::prefs::PreferencesStore;
using pw::platform::ui::Button;
using pw::platform::ui::PointerRouter;
using pw::platform::ui::Rect;
using pw::platform::ui::RectTransform;
using pw::platform::ui::TextAlignment;
using pw::platform::ui::TextLabel;
using pw::test::Services;
using pw::test::TestGame;

namespace {

// Paths start at a root object of the scene and go down by name, the form FindByPath takes.
constexpr const char* SCORE = "Canvas/MainMenu/ScoreText/ScoreLabel";
constexpr const char* PLAY = "Canvas/MainMenu/PlayButton/PlayButtonCaption";

// Each test gets its own fixture, so a language stored by one test does not reach the next.
class LanguageScenesTest : public ::testing::Test {
 protected:
  // The store has to be current before a test loads a scene, since the components read the
  // language and the score from it as they start.
  void SetUp() override { PreferencesStore::SetCurrent(&prefs); }
  // Runs before the members are destroyed, so the global pointer does not outlive prefs.
  void TearDown() override { PreferencesStore::SetCurrent(nullptr); }

  // Looks the label up anew on each call, so it also works after another Load has replaced the
  // scene. A missing object adds a failure and yields a shared empty label, so the test goes on
  // and the comparison of texts fails as well instead of crashing.
  const TextLabel& Label(const char* path) {
    SceneObject* o = game.Scene().FindByPath(path);
    EXPECT_NE(o, nullptr) << path;
    static TextLabel none;
    return o != nullptr && o->GetComponent<TextLabel>() ? *o->GetComponent<TextLabel>() : none;
  }
  // True only if the click ended on the very object named. A missing path gives false too, so
  // where a test expects false it should also look the object up by the same path, as the test of
  // the language button does.
  bool Click(const std::string& path) {
    SceneObject* o = game.Scene().FindByPath(path);
    return o != nullptr && PointerRouter::Main().ClickObject(*o) == o;
  }

  // Kept in memory, so no settings on disk are read or changed. Declared before game, it is
  // destroyed after it.
  PreferencesStore prefs = PreferencesStore::InMemory();
  TestGame game{Services::Platform};
};

}  // namespace

TEST_F(LanguageScenesTest, TheMenuOfALevelSpeaksTheStoredLanguageWithTheScore) {
  struct Case {
    const char* stored;  // nullptr: no key
    const char* score;
    const char* play;
  };
  // With no key stored the labels are English, score included. A code that is not known leaves the
  // text written in the scene, so "xx" shows "TOTAL SCORE" without the 7. Codes are matched by
  // case: "Eng" is known and "eng" is not. The Chinese row expects an English score line beside a
  // Chinese button.
  const Case cases[] = {
      {nullptr, "TOTAL SCORE: 7", "PLAY"},    {"Eng", "TOTAL SCORE: 7", "PLAY"},
      {"Ru", "Всего Очков: 7", "ИГРАТЬ"},     {"Fr", "Total des points : 7", "JOUER"},
      {"Esp", "Total de puntos: 7", "JUGAR"}, {"Uk", "Всього Очок: 7", "ГРАТИ"},
      {"Pol", "Suma punktów: 7", "GRAJ"},     {"Ge", "Gesamtpunktzahl: 7", "SPIELEN"},
      {"Pr", "Total de Pontos: 7", "JOGAR"},  {"Ind", "कुल अंक: 7", "खेलें"},
      {"Kr", "총 점: 7", "플레이"},           {"Jp", "合計ポイント: 7", "プレイ"},
      {"Ch", "BEST SCORE: 7", "开始"},        {"xx", "TOTAL SCORE", "PLAY"},
      {"eng", "TOTAL SCORE", "PLAY"},
  };
  for (const Case& c : cases) {
    const std::string name = c.stored ? c.stored : "(none)";
    // Clears the language and the score of the case before, or the row without a key would run
    // with a leftover one. The score therefore has to be written again below.
    prefs.DeleteAll();
    if (c.stored != nullptr) prefs.SetString("Language", c.stored);
    prefs.SetInt("Sphere", 7);
    // A new capture for each case counts that case's errors alone. Warnings are not counted, so
    // the one for an unknown code does not fail the row.
    LogCapture log;
    ASSERT_TRUE(game.Load("Level1"));
    game.Frames(2);
    EXPECT_EQ(Label(SCORE).Text(), c.score) << name;
    EXPECT_EQ(Label(PLAY).Text(), c.play) << name;
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << name;
  }
}

TEST_F(LanguageScenesTest, WordsWrittenFromCodeFollowTheLanguageAndItsChangeInTheSameScene) {
  constexpr const char* PITCH = "Canvas/MainMenu/Instructions/Key0Words";
  // Stored before the load, so the German words must be there without any change being noticed
  // later.
  prefs.SetString("Language", "Ge");
  ASSERT_TRUE(game.Load("Level1"));
  game.Frames(2);
  EXPECT_EQ(Label(PITCH).Text(), "W Nase runter, S hoch") << "from the first frame";
  EXPECT_EQ(Label(PITCH).language, "de");
  // Written straight to the store, with no menu involved: the component has to notice the new code
  // by itself while the scene runs.
  prefs.SetString("Language", "Jp");
  game.Frames(3);  // a physics step
  EXPECT_EQ(Label(PITCH).Text(), "Wで機首下げ、Sで機首上げ");
  EXPECT_EQ(Label(PITCH).language, "ja") << "Japanese forms for the kanji";
  // The language stays Japanese and the source words change instead. One frame must be enough for
  // the new words to arrive already translated, without a moment of English.
  pw::flight::ControlsPrefs::SetIsInversePitch(true);
  game.Frames(1);
  EXPECT_EQ(Label(PITCH).Text(), "Wで機首上げ、Sで機首下げ") << "the inverted words, translated";
}

TEST_F(LanguageScenesTest, ChoosingJapaneseByClicksChangesTheLabelsInTheSameScene) {
  prefs.SetInt("Sphere", 42);
  // Has to come before the load. It decides which button is suggested, and must not change the
  // labels: the next check still finds "PLAY" on a Japanese system.
  SystemLocale::SetPreferred({"ja-JP"});
  ASSERT_TRUE(game.Load("Level1"));
  game.Seconds(8);  // the menu has faded in
  ASSERT_EQ(Label(PLAY).Text(), "PLAY");
  ASSERT_TRUE(Click("Canvas/MainMenu/LanguageMenuButton"));
  // Gives the panels time to change over before the buttons in the new one are clicked.
  game.Seconds(1.5);
  SceneObject* jp = game.Scene().FindByPath("Canvas/LanguagePanel/JpButton");
  ASSERT_NE(jp, nullptr);
  ASSERT_TRUE(jp->ActiveInHierarchy());
  EXPECT_TRUE(game.Scene().FindByPath("Canvas/LanguagePanel/JpButton/Suggested")->ActiveSelf())
      << "the system's language is suggested";
  EXPECT_FALSE(prefs.HasKey("Language")) << "nothing is stored before a choice";

  ASSERT_TRUE(Click("Canvas/LanguagePanel/JpButton"));
  // Read before another frame runs, so the click itself has to store the code.
  EXPECT_EQ(prefs.GetString("Language"), "Jp");
  game.Frames(2);
  EXPECT_EQ(Label("Canvas/LanguagePanel/LanguageTitle").Text(), "言語");
  // The two marks trade places: once a language is stored it is marked as current and nothing is
  // suggested any more.
  EXPECT_TRUE(game.Scene().FindByPath("Canvas/LanguagePanel/JpButton/Current")->ActiveSelf());
  EXPECT_FALSE(game.Scene().FindByPath("Canvas/LanguagePanel/JpButton/Suggested")->ActiveSelf());

  // Back in the main menu, switched off while the language menu showed, from its first
  // frame on.
  ASSERT_TRUE(Click("Canvas/LanguagePanel/BackButton"));
  game.Frames(1);
  ASSERT_TRUE(game.Scene().FindByPath("Canvas/MainMenu/PlayButton")->ActiveInHierarchy());
  EXPECT_EQ(Label(PLAY).Text(), "プレイ");
  EXPECT_EQ(Label(PLAY).language, "ja");
  EXPECT_EQ(Label("Canvas/MainMenu/LanguageMenuButton/LanguageMenuButtonCaption").Text(), "日本語");
  EXPECT_EQ(Label(SCORE).Text(), "TOTAL SCORE: 42") << "the score label waits for a new scene";
  // The store is the same one, so the new scene's score label starts with both the chosen language
  // and the 42.
  ASSERT_TRUE(game.Load("Level2"));
  game.Frames(2);
  EXPECT_EQ(Label(SCORE).Text(), "合計ポイント: 42");
}

TEST_F(LanguageScenesTest, TheLanguageMenuOpensFromTheSettingsAndBackLeadsWhereItWasOpened) {
  ASSERT_TRUE(game.Load("Level1"));
  game.Seconds(8);
  // Asks for the object and everything above it to be active, so a button under a hidden panel
  // counts as not shown. The path must exist, as the result is used without a null check.
  auto shown = [this](const char* path) {
    return game.Scene().FindByPath(path)->ActiveInHierarchy();
  };
  ASSERT_TRUE(Click("Canvas/MainMenu/SecondaryRow/MoreButton"));
  game.Seconds(1.5);
  ASSERT_TRUE(Click("Canvas/SettingsPanel/LanguageButton"));
  game.Seconds(1.5);
  // No frame runs between the choice and Back, so the choice must not need time to take effect
  // before the panel closes.
  ASSERT_TRUE(Click("Canvas/LanguagePanel/GeButton"));
  ASSERT_TRUE(Click("Canvas/LanguagePanel/BackButton"));
  game.Seconds(1.5);
  EXPECT_TRUE(shown("Canvas/SettingsPanel")) << "back to the settings it was opened from";
  // The caption shows the stored language by its own name, here "Deutsch" for "Ge", not a
  // translated word for "language".
  EXPECT_EQ(Label("Canvas/SettingsPanel/LanguageButton/LanguageButtonCaption").Text(), "Deutsch");
  EXPECT_FALSE(shown("Canvas/LanguagePanel"));
  EXPECT_FALSE(shown("Canvas/MainMenu/PlayButton"));
  ASSERT_TRUE(Click("Canvas/SettingsPanel/BackButton"));
  game.Seconds(1.5);
  ASSERT_TRUE(shown("Canvas/MainMenu/PlayButton"));

  // Opened from the main menu again, back leads to the main menu.
  ASSERT_TRUE(Click("Canvas/MainMenu/LanguageMenuButton"));
  // The way back has to be set at each opening. If the panel kept the settings from the first
  // visit, this second Back would lead there and the last two checks would fail.
  game.Seconds(1.5);
  ASSERT_TRUE(Click("Canvas/LanguagePanel/BackButton"));
  game.Seconds(1.5);
  EXPECT_TRUE(shown("Canvas/MainMenu/PlayButton"));
  EXPECT_FALSE(shown("Canvas/SettingsPanel"));
}

TEST_F(LanguageScenesTest, TheLanguageButtonShowsWithTheMenuAndStopsTakingClicksAtPlay) {
  ASSERT_TRUE(game.Load("Level1"));
  game.Seconds(1);
  const std::string button = "Canvas/MainMenu/LanguageMenuButton";
  EXPECT_FALSE(Click(button)) << "hidden until the menu has come in";
  // Eight seconds in all since the load, the same wait the other tests use before their first
  // click in the main menu.
  game.Seconds(7);
  EXPECT_GT(game.Scene().FindByPath(button)->GetComponent<pw::platform::ui::CanvasGroup>()->Alpha(),
            0.99f);
  ASSERT_TRUE(Click("Canvas/MainMenu/PlayButton"));
  // A single frame after Play, so the button has to refuse clicks at once and not when a fade has
  // ended.
  game.Frames(1);
  EXPECT_FALSE(Click(button)) << "the level is starting";
  // As long as the other tests wait for a panel to open, so a refused click that still opened the
  // language menu late would be seen here.
  game.Seconds(1.5);
  EXPECT_FALSE(game.Scene().FindByPath("Canvas/LanguagePanel")->ActiveSelf());
}

namespace {

/// Every object of a scene file with a TextLanguage or a WordsLanguage, as "path" and
/// its component.
void FindTranslations(const nlohmann::json& obj, const std::string& parent,
                      std::vector<std::pair<std::string, nlohmann::json>>& out) {
  // A root object has no parent and starts the path with its own name, giving "Canvas", then
  // "Canvas/MainMenu" and so on. An object without a name shows as "?" in the messages.
  const std::string path =
      parent.empty() ? obj.value("name", "?") : parent + "/" + obj.value("name", "?");
  // The empty array as default lets an object without components or children pass through as one
  // with nothing to find.
  for (const auto& c : obj.value("components", nlohmann::json::array())) {
    const std::string type = c.value("type", "");
    if (type == "TextLanguage" || type == "WordsLanguage") out.emplace_back(path, c);
  }
  for (const auto& child : obj.value("children", nlohmann::json::array())) {
    FindTranslations(child, path, out);
  }
}

}  // namespace

TEST(LanguageContentTest, EveryTranslatedLabelOfEverySceneHasItsTwelveTexts) {
  std::size_t total = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(PW_TEST_CONTENT_DIR) / "scenes")) {
    // Reads the scene files themselves, without loading them into a game, so every file in the
    // folder is covered, the test scenes too. A file that is not valid JSON makes parse throw,
    // which fails the test.
    std::ifstream in(entry.path());
    const nlohmann::json scene = nlohmann::json::parse(in);
    std::vector<std::pair<std::string, nlohmann::json>> found;
    for (const auto& obj : scene["objects"]) FindTranslations(obj, "", found);
    for (const auto& [path, comp] : found) {
      // Both component types name their fields "text" plus the code, so "Jp" is looked up as
      // "textJp".
      for (const char* code :
           {"Ru", "Uk", "Eng", "Fr", "Esp", "Pol", "Ge", "Pr", "Ind", "Kr", "Jp", "Ch"}) {
        const std::string field = std::string("text") + code;
        // The order of the tests matters: comp is const, and operator[] on a const object with an
        // absent key is undefined, so contains has to come first. An empty text counts as a
        // missing one.
        EXPECT_TRUE(comp.contains(field) && comp[field].is_string() &&
                    !comp[field].get<std::string>().empty())
            << entry.path().filename() << ": " << path << ": " << field;
      }
    }
    total += found.size();
  }
  // Without a lower bound the test would pass with nothing checked, for example after a component
  // type was renamed in the scenes. It is a floor and not an exact count, so new labels do not
  // break it.
  EXPECT_GE(total, 60u) << "the levels' menus are translated";
}

namespace {

/// The texts that stay as they are in every language: the game's name, key caps, digits
/// and signs, the dial's E and F.
const std::set<std::string> UNTRANSLATED = {"Paperwing", "/", "0", "E", "F",    "W",
                                            "S",         "A", "D", "Q", "Space"};
/// Components that write their label's text from code, with words a WordsLanguage
/// translates (or digits only).
const std::set<std::string> WRITERS = {"PitchHint", "BestTimeLabel", "TotalSpheres"};

/// Every label with words (not empty, not digits or signs only) that has no translation:
/// "path: text".
void FindUntranslated(const nlohmann::json& obj, const std::string& parent,
                      std::vector<std::string>& out) {
  const std::string path =
      parent.empty() ? obj.value("name", "?") : parent + "/" + obj.value("name", "?");
  // All types are gathered first, because whether a label is excused depends on the components
  // beside it, which may come before or after it in the list.
  std::set<std::string> types;
  for (const auto& c : obj.value("components", nlohmann::json::array()))
    types.insert(c.value("type", ""));
  for (const auto& c : obj.value("components", nlohmann::json::array())) {
    if (c.value("type", "") != "TextLabel") continue;
    const std::string text = c.value("text", "");
    // A byte with its high bit set belongs to a UTF-8 character outside ASCII and counts as a
    // word, so "é" does and "7 / 10" does not. The cast is needed because isalpha is undefined for
    // a negative char.
    const bool words = std::any_of(text.begin(), text.end(), [](char ch) {
      return std::isalpha(static_cast<unsigned char>(ch)) || (ch & 0x80) != 0;
    });
    // The whole text has to match: a lone "E" is excused, "Press E" is not.
    if (!words || UNTRANSLATED.count(text) != 0) continue;
    if (c.contains("language")) continue;  // the language menu's own names
    if (types.count("TextLanguage") != 0) continue;
    // A writer alone is not enough. BestTimeLabel or PitchHint needs a WordsLanguage on the same
    // object, while TotalSpheres passes by itself, as it brings its own translated prefix. A
    // WordsLanguage with none of the writers beside it is reported.
    if (std::any_of(WRITERS.begin(), WRITERS.end(),
                    [&](const std::string& w) { return types.count(w) != 0; }) &&
        (types.count("WordsLanguage") != 0 || types.count("TotalSpheres") != 0))
      continue;
    out.push_back(path + ": " + text);
  }
  for (const auto& child : obj.value("children", nlohmann::json::array())) {
    FindUntranslated(child, path, out);
  }
}

}  // namespace

TEST(LanguageContentTest, EveryLabelAPlayerReadsIsTranslatedButTheNameKeysAndDigits) {
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(PW_TEST_CONTENT_DIR) / "scenes")) {
    const std::string file = entry.path().filename().string();
    // The test scenes are the developers', not the players'.
    if (file != "Boot.json" && file.rfind("Level", 0) != 0 && file != "GameCompletedScreen.json")
      continue;
    std::ifstream in(entry.path());
    const nlohmann::json scene = nlohmann::json::parse(in);
    std::vector<std::string> missing;
    for (const auto& obj : scene["objects"]) FindUntranslated(obj, "", missing);
    // One failure per label, so a single run lists them all.
    for (const std::string& m : missing) ADD_FAILURE() << file << ": " << m;
  }
}

namespace {

using pw::platform::ui::draw::FontLibrary;
using pw::platform::ui::draw::TextLayout;
using pw::platform::ui::draw::TextShaper;

/// Where a label of this size draws inside its rectangle, by its alignment.
Rect Placed(const Rect& box, TextAlignment alignment, float w, float h) {
  // Relies on the order of the enum's values: three columns from left to right, then three rows
  // starting at the high end of y. Value 5 is column 2, row 1. In a box at (100, 50) of 200 by 40,
  // a text of 80 by 20 then lands at x = 100 + 200 - 80 = 220 and y = 50 + (40 - 20) / 2 = 60.
  // Nothing is clipped, so a text wider than its box sticks out and the caller can see by how
  // much.
  const int a = static_cast<int>(alignment);
  Rect r;
  r.size = {w, h};
  const int column = a % 3;
  const int row = a / 3;
  r.min.x = column == 0   ? box.min.x
            : column == 1 ? box.min.x + (box.size.x - w) / 2
                          : box.min.x + box.size.x - w;
  r.min.y = row == 0   ? box.min.y + box.size.y - h
            : row == 1 ? box.min.y + (box.size.y - h) / 2
                       : box.min.y;
  return r;
}

}  // namespace

TEST(LanguageContentTest, EveryTranslatedLabelFitsItsBoxAndItsButtonInEveryLanguage) {
  TestGame game{Services::Platform};
  FontLibrary fonts;
  ASSERT_TRUE(fonts.Init().ok());
  TextShaper shaper(fonts);
  TextLayout layout;
  // Makes up for rounding. A box 199.6 wide is laid out at 200, and a line filling that is still
  // accepted, as 200 is below 201.6.
  constexpr float SLACK = 2.0f;
  // Listed by hand, unlike the folder walks above: a new level's labels are measured once its name
  // is added here.
  for (const char* scene : {"Boot", "Level1", "Level2", "Level3", "GameCompletedScreen"}) {
    ASSERT_TRUE(game.Load(scene));
    // The score label with a five-digit score, in each language.
    std::vector<TotalSpheres*> scores;
    for (const auto& o : game.Scene().Objects()) o->GetComponents(scores);
    for (TotalSpheres* score : scores) {
      ASSERT_TRUE(score->text) << score->Owner().Path();
      const Rect box = score->text->GetComponent<RectTransform>()->ScreenRect();
      for (const Language& language : Languages()) {
        const std::string words = std::string(language.scorePrefix) + "99999";
        // Laid out with the label's own size and weight and the language's hint, at the width of
        // its box. More than one line in the result means the text wrapped.
        shaper.Layout(words, {score->text->fontSize, score->text->bold, language.hint},
                      static_cast<int>(std::lround(box.size.x)), layout);
        EXPECT_LE(layout.lines.size(), 1u) << scene << ": " << words << " wraps";
      }
    }
    // The words components write from code, with a long number where "{}" stands, on
    // every label they fill.
    std::vector<WordsLanguage*> fromCode;
    for (const auto& o : game.Scene().Objects()) o->GetComponents(fromCode);
    for (WordsLanguage* w : fromCode) {
      std::vector<const TextLabel*> labels;
      // A WordsLanguage may sit on its label, name other labels in its list, or both, and the same
      // words must fit all of them.
      if (const auto* own = w->Owner().GetComponent<TextLabel>()) labels.push_back(own);
      for (const auto& l : w->labels) {
        if (l) labels.push_back(l.Get());
      }
      for (const TextLabel* label : labels) {
        const Rect box = label->GetComponent<RectTransform>()->ScreenRect();
        for (const Language& language : Languages()) {
          // A copy, since the placeholder is replaced in it. Pick's result is used without a null
          // check, so it must have words for every listed language.
          std::string text = *w->Pick(std::string(language.code));
          // Replaces the first "{}" alone: "Best {}" is measured as "Best 24 / 24". Words without
          // it are measured as they are.
          if (const auto at = text.find("{}"); at != std::string::npos)
            text.replace(at, 2, "24 / 24");  // as long as a count or a time (10:00.0)
          shaper.Layout(text, {label->fontSize, label->bold, language.hint},
                        static_cast<int>(std::lround(box.size.x)), layout);
          const std::string where = std::string(scene) + ": " + label->Owner().Path() + " in " +
                                    std::string(language.code) + ": '" + text + "'";
          EXPECT_LE(layout.lines.size(), 1u) << where << " wraps";
          EXPECT_LE(layout.width, box.size.x + SLACK) << where << " is wider than its box";
          for (const auto& run : layout.runs) EXPECT_NE(run.font, nullptr) << where << ": no font";
        }
      }
    }
    std::vector<TextLanguage*> translated;
    for (const auto& o : game.Scene().Objects()) o->GetComponents(translated);
    for (TextLanguage* t : translated) {
      const TextLabel* label = t->Owner().GetComponent<TextLabel>();
      const RectTransform* rect = t->Owner().GetComponent<RectTransform>();
      ASSERT_TRUE(label && rect) << t->Owner().Path();
      const Rect box = rect->ScreenRect();
      // Null for a label that stands outside a button, which is then checked against its own box
      // alone.
      const Button* button = t->Owner().GetComponentInParent<Button>();
      // A button's caption stays on its face, clear of its icon.
      Rect face = box;
      float left = box.min.x;
      if (button != nullptr) {
        face = button->Owner().GetComponent<RectTransform>()->ScreenRect();
        // Takes a margin of 10 off each side: the corner moves in by 10 and the size shrinks by
        // 20, so a button of 300 by 80 leaves a face of 280 by 60.
        face.min += pw::platform::math::Vec2{10, 10};
        face.size -= pw::platform::math::Vec2{20, 20};
        left = face.min.x;
        // The icon is found by name, a child called after the button: "PlayButton/PlayButtonIcon".
        // When there is one, the text may start no further left than the icon's right edge,
        // otherwise no further left than the face. An icon under another name would not be taken
        // into account.
        const std::string icon = button->Owner().Path() + "/" + button->Owner().Name() + "Icon";
        if (SceneObject* i = game.Scene().FindByPath(icon)) {
          const Rect r = i->GetComponent<RectTransform>()->ScreenRect();
          left = r.min.x + r.size.x;
        }
      }
      for (const Language& language : Languages()) {
        const std::string& words = *t->Pick(std::string(language.code));
        shaper.Layout(words, {label->fontSize, label->bold, language.hint},
                      static_cast<int>(std::lround(box.size.x)), layout);
        // The place of the text itself, not of its box: a centred caption may have a box that runs
        // under the icon while its letters stay clear of it.
        const Rect drawn = Placed(box, label->alignment, static_cast<float>(layout.width),
                                  static_cast<float>(layout.height));
        const std::string where = std::string(scene) + ": " + t->Owner().Path() + " in " +
                                  std::string(language.code) + ": '" + words + "'";
        EXPECT_LE(layout.lines.size(), 1u) << where << " wraps";
        for (const auto& run : layout.runs) {
          EXPECT_NE(run.font, nullptr) << where << ": no font";
          // An EXPECT does not end the test, so a missing font has to be skipped before it is
          // handed to the glyph check.
          if (run.font == nullptr) continue;
          // The loop has no step of its own: NextCodePoint moves i past the bytes it reads. Each
          // run is asked about its own font, since one text can be split over several.
          for (std::size_t i = run.begin; i < run.end;) {
            const char32_t cp = pw::platform::ui::draw::NextCodePoint(words, i);
            EXPECT_TRUE(cp == U' ' || TTF_GlyphIsProvided32(run.font, cp))
                << where << ": no glyph for U+" << std::hex << static_cast<unsigned>(cp);
          }
        }
        EXPECT_LE(layout.width, box.size.x + SLACK) << where << " is wider than its box";
        if (button != nullptr) {
          EXPECT_GE(drawn.min.x + SLACK, left) << where << " runs into the icon or the edge";
          EXPECT_LE(drawn.min.x + drawn.size.x, face.min.x + face.size.x + SLACK)
              << where << " leaves the button";
          // Height is checked for buttons alone; a label outside one is held to a single line and
          // to its width.
          EXPECT_LE(drawn.size.y, face.size.y + SLACK) << where << " is taller than the button";
        }
      }
    }
  }
}

// The language choice and the labels that follow it, on small scenes made in code: the
// field each stored code picks and the hint it sets, the score label read once at start,
// a choice changing the labels within a physics step (and not while time stands still),
// the menu's marks, and a translated label set up without its label.
#include <gtest/gtest.h>

#include "localization/LanguageButton.hpp"
#include "localization/Languages.hpp"
#include "localization/LocalizationManager.hpp"
#include "localization/TextLanguage.hpp"
#include "localization/TotalSpheres.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SystemLocale.hpp"
#include "platform/prefs/PreferencesStore.hpp"
#include "platform/ui/TextLabel.hpp"
#include "support/TempFolder.hpp"
#include "support/TestGame.hpp"

using namespace pw::localization;
using pw::platform::core::LogCapture;
using pw::platform::core::LogLevel;
using pw::platform::core::SceneObject;
using pw::platform::core::SystemLocale;
using pw::platform::core::Time;
using pw::platform::prefs::PreferencesStore;
using pw::platform::ui::TextLabel;
using pw::test::TempFolder;
using pw::test::TestGame;

namespace {

// Three such frames make 0.05 s, more than the 0.03 s used below as longer than a physics step, so
// they hold at least one step.
constexpr double FRAME = 1.0 / 60.0;

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override { PreferencesStore::SetCurrent(&prefs); }
  // prefs is declared after game and so destroyed before it; clearing the pointer here keeps the
  // game from reaching a store that is gone.
  void TearDown() override { PreferencesStore::SetCurrent(nullptr); }

  /// A label with "Scene text" and a TextLanguage whose fields read "<field>: <code>".
  TextLabel& TranslatedLabel(const std::string& name = "Label") {
    SceneObject& o = game.Scene().CreateObject(name);
    auto& label = o.AddComponent<TextLabel>();
    label.SetText("Scene text");
    auto& t = o.AddComponent<TextLanguage>();
    // A different text in each field, so a wrong pick shows in the failure which field was read.
    t.textRu = "Ru words";
    t.textUk = "Uk words";
    t.textEng = "Eng words";
    t.textFr = "Fr words";
    t.textEsp = "Esp words";
    t.textPol = "Pol words";
    t.textGe = "Ge words";
    t.textPr = "Pr words";
    t.textInd = "Ind words";
    t.textKr = "Kr words";
    t.textJp = "Jp words";
    t.textCh = "Ch words";
    return label;
  }
  // A label with the scene's own text and no number, which is what must remain when the stored
  // code is unknown. It belongs to the current scene, so the tests make a new one after each
  // NewScene.
  TextLabel& ScoreLabel() {
    SceneObject& o = game.Scene().CreateObject("Score");
    auto& label = o.AddComponent<TextLabel>();
    label.SetText("TOTAL SCORE");
    // The link a scene file would hold is set by hand, before the first frame, because the
    // component reads it at its start.
    o.AddComponent<TotalSpheres>().text = &label;
    return label;
  }

  TestGame game;
  PreferencesStore prefs = PreferencesStore::InMemory();
};

}  // namespace

TEST_F(LocalizationTest, EachStoredCodePicksItsFieldAndHintFromTheFirstFrame) {
  struct Case {
    const char* stored;  // nullptr: no key
    const char* label;
    const char* hint;
    const char* score;
  };
  // An unknown code changes neither label and leaves the hint empty, while no key at all gives
  // English with the hint "en". The score row for "Ch" is in English although its hint is "zh-CN".
  const Case cases[] = {
      {nullptr, "Eng words", "en", "TOTAL SCORE: 7"},
      {"", "Eng words", "en", "TOTAL SCORE: 7"},
      {"Eng", "Eng words", "en", "TOTAL SCORE: 7"},
      {"Ru", "Ru words", "ru", "Всего Очков: 7"},
      {"Fr", "Fr words", "fr", "Total des points : 7"},
      {"Esp", "Esp words", "es", "Total de puntos: 7"},
      {"Uk", "Uk words", "uk", "Всього Очок: 7"},
      {"Pol", "Pol words", "pl", "Suma punktów: 7"},
      {"Ge", "Ge words", "de", "Gesamtpunktzahl: 7"},
      {"Pr", "Pr words", "pt", "Total de Pontos: 7"},
      {"Ind", "Ind words", "hi", "कुल अंक: 7"},
      {"Kr", "Kr words", "ko", "총 점: 7"},
      {"Jp", "Jp words", "ja", "合計ポイント: 7"},
      {"Ch", "Ch words", "zh-CN", "BEST SCORE: 7"},
      {"xx", "Scene text", "", "TOTAL SCORE"},
      {"eng", "Scene text", "", "TOTAL SCORE"},
  };
  for (const Case& c : cases) {
    const std::string name = c.stored ? c.stored : "(none)";
    prefs.DeleteAll();
    if (c.stored != nullptr) prefs.SetString("Language", c.stored);
    prefs.SetInt("Sphere", 7);
    LogCapture log;
    game.NewScene();
    TextLabel& label = TranslatedLabel();
    TextLabel& score = ScoreLabel();
    // The first frame at time scale 1 has its physics step after Start; the labels are
    // right already at Start, before any step.
    Time::SetTimeScale(0);
    game.Frames(1, FRAME);
    EXPECT_EQ(label.Text(), c.label) << name;
    EXPECT_EQ(label.language, c.hint) << name;
    EXPECT_EQ(score.Text(), c.score) << name;
    // Lets the physics steps run, which read the language again: they must come to the same texts
    // and add no second warning.
    Time::SetTimeScale(1);
    game.Frames(3, FRAME);
    EXPECT_EQ(label.Text(), c.label) << name;
    EXPECT_EQ(score.Text(), c.score) << name;
    const bool unknown = FindLanguage(c.stored ? c.stored : "") == nullptr;
    // The translated label and the score label both meet the unknown code, and the steps meet it
    // again, yet one warning is all that may be logged.
    EXPECT_EQ(log.Count(LogLevel::Warning), unknown ? 1 : 0) << name << ": once per code";
  }
}

TEST_F(LocalizationTest, AChoiceChangesTheLabelsWithinOneStepButNotTheScoreNorWhileTimeStands) {
  prefs.SetInt("Sphere", 42);
  game.NewScene();
  TextLabel& label = TranslatedLabel();
  TextLabel& score = ScoreLabel();
  auto& menu = game.Scene().CreateObject("Menu").AddComponent<LocalizationManager>();
  game.Frames(2, FRAME);
  ASSERT_EQ(label.Text(), "Eng words");
  // Comparing the text would not show a repeated SetText with the same words; the version does.
  // The ten frames last about 0.17 s, enough for several physics steps.
  const auto version = label.TextVersion();
  game.Frames(10, FRAME);
  EXPECT_EQ(label.TextVersion(), version) << "an unchanged text is not set again";

  Time::SetTimeScale(0);
  // Storing the choice does not depend on time: the code is in the store before a frame has run,
  // and the label alone has to wait for a step.
  menu.Jp();
  EXPECT_EQ(prefs.GetString("Language"), "Jp");
  game.Frames(30, FRAME);
  EXPECT_EQ(label.Text(), "Eng words") << "no physics steps at time scale 0";
  Time::SetTimeScale(1);
  game.Frames(1, 0.03);  // longer than one physics step
  EXPECT_EQ(label.Text(), "Jp words");
  EXPECT_EQ(label.language, "ja");
  EXPECT_EQ(score.Text(), "TOTAL SCORE: 42")
      << "the score label keeps the language it started with";

  // Both the number and the language differ from what the first score label showed, so the new
  // text proves that neither was carried over.
  prefs.SetInt("Sphere", 43);
  game.NewScene();
  TextLabel& next = ScoreLabel();
  game.Frames(1, FRAME);
  EXPECT_EQ(next.Text(), "合計ポイント: 43") << "the next scene's score label reads both again";
}

TEST_F(LocalizationTest, EveryOperationStoresItsCodeAndSavesAtOnce) {
  TempFolder folder;
  // A store on disk takes the place of the one in memory, because this test is about what reaches
  // the file. The folder is declared first and so outlives the store that writes to it.
  PreferencesStore disk(folder.Path());
  PreferencesStore::SetCurrent(&disk);
  game.NewScene();
  auto& menu = game.Scene().CreateObject("Menu").AddComponent<LocalizationManager>();
  using Op = void (*)(LocalizationManager&);
  // The lambdas capture nothing and so convert to plain function pointers. Their order has to be
  // that of Languages(), since the loop compares the two by index.
  const std::pair<Op, const char*> ops[] = {
      {[](LocalizationManager& m) { m.Ru(); }, "Ru"},
      {[](LocalizationManager& m) { m.Eng(); }, "Eng"},
      {[](LocalizationManager& m) { m.Fr(); }, "Fr"},
      {[](LocalizationManager& m) { m.Esp(); }, "Esp"},
      {[](LocalizationManager& m) { m.Uk(); }, "Uk"},
      {[](LocalizationManager& m) { m.Pol(); }, "Pol"},
      {[](LocalizationManager& m) { m.Ge(); }, "Ge"},
      {[](LocalizationManager& m) { m.Pr(); }, "Pr"},
      {[](LocalizationManager& m) { m.Ind(); }, "Ind"},
      {[](LocalizationManager& m) { m.Kr(); }, "Kr"},
      {[](LocalizationManager& m) { m.Jp(); }, "Jp"},
      {[](LocalizationManager& m) { m.Ch(); }, "Ch"},
  };
  // Has to stop the test here if the sizes differ, or the index below could run past the end of
  // Languages().
  ASSERT_EQ(std::size(ops), Languages().size());
  for (std::size_t i = 0; i < std::size(ops); ++i) {
    ops[i].first(menu);
    EXPECT_EQ(Languages()[i].code, ops[i].second) << "the menu's order";
    EXPECT_FALSE(disk.IsDirty()) << ops[i].second;
    // A second store opened on the same folder sees what was written to disk, not what the first
    // one holds in memory.
    PreferencesStore reread(folder.Path());
    EXPECT_EQ(reread.GetString("Language"), ops[i].second) << "on disk before any scene load";
  }
}

TEST_F(LocalizationTest, TheMenuMarksTheStoredLanguageOrSuggestsTheSystemsUntilOneIsChosen) {
  struct Case {
    const char* stored;  // nullptr: no key
    std::vector<std::string> system;
    const char* current;    // nullptr: none
    const char* suggested;  // nullptr: none
  };
  // The system's list is tried in order, with "-" or "_" before the region: Italian is not
  // offered, so "pt_BR" after it suggests "Pr". If nothing in the list fits, English is suggested.
  // An unknown stored code counts as no choice, so "xx" still gets a suggestion, while "Kr" is
  // marked as current and suppresses it.
  const Case cases[] = {
      {nullptr, {"de-DE", "en-US"}, nullptr, "Ge"},
      {nullptr, {"it-IT", "pt_BR"}, nullptr, "Pr"},
      {nullptr, {"zh-Hans-CN"}, nullptr, "Ch"},
      {nullptr, {"it"}, nullptr, "Eng"},
      {nullptr, {}, nullptr, "Eng"},
      {"xx", {"ja-JP"}, nullptr, "Jp"},
      {"Kr", {"ja-JP"}, "Kr", nullptr},
      {"", {"ja-JP"}, "Eng", nullptr},
  };
  for (const Case& c : cases) {
    const std::string name = c.stored ? c.stored : "(none)";
    prefs.DeleteAll();
    if (c.stored != nullptr) prefs.SetString("Language", c.stored);
    // Set before the scene is made, so the buttons start with this case's languages.
    SystemLocale::SetPreferred(c.system);
    game.NewScene();
    std::vector<LanguageButton*> buttons;
    for (const Language& l : Languages()) {
      SceneObject& b = game.Scene().CreateObject(std::string(l.code));
      auto& button = b.AddComponent<LanguageButton>();
      button.code = l.code;
      // The marks are linked by hand, as a scene file would do, and each button gets its own pair.
      button.currentMark = &game.Scene().CreateObject("Current", &b);
      button.suggestedMark = &game.Scene().CreateObject("Suggested", &b);
      buttons.push_back(&button);
    }
    game.Frames(1, FRAME);
    for (LanguageButton* b : buttons) {
      // The null test has to come first, as comparing text with a null pointer is undefined. It
      // also makes every mark expected off in a row that names none.
      EXPECT_EQ(b->currentMark->ActiveSelf(), c.current != nullptr && b->code == c.current)
          << name << " " << b->code;
      EXPECT_EQ(b->suggestedMark->ActiveSelf(), c.suggested != nullptr && b->code == c.suggested)
          << name << " " << b->code;
    }
    EXPECT_EQ(prefs.HasKey("Language"), c.stored != nullptr) << "a suggestion stores nothing";
  }

  // Taking the suggestion is one click, and the marks follow at once, time standing still.
  prefs.DeleteAll();
  SystemLocale::SetPreferred({"ko-KR"});
  game.NewScene();
  SceneObject& kr = game.Scene().CreateObject("Kr");
  auto& button = kr.AddComponent<LanguageButton>();
  button.code = "Kr";
  button.currentMark = &game.Scene().CreateObject("Current", &kr);
  button.suggestedMark = &game.Scene().CreateObject("Suggested", &kr);
  auto& menu = game.Scene().CreateObject("Menu").AddComponent<LocalizationManager>();
  game.Frames(1, FRAME);
  EXPECT_TRUE(button.suggestedMark->ActiveSelf());
  // Unlike the translated labels, which wait for a physics step, the marks have to follow in an
  // ordinary frame with the time scale at 0.
  Time::SetTimeScale(0);
  menu.Kr();
  game.Frames(1, FRAME);
  EXPECT_TRUE(button.currentMark->ActiveSelf());
  EXPECT_FALSE(button.suggestedMark->ActiveSelf());
  // The time scale is set through a static call and does not belong to this fixture, so it is put
  // back for whatever runs next.
  Time::SetTimeScale(1);
}

TEST_F(LocalizationTest, ATranslationWithoutItsLabelSaysSoOnceAndSwitchesOff) {
  game.NewScene();
  SceneObject& o = game.Scene().CreateObject("Menu");
  // Placed under a parent so that the message has to give the whole path, "Menu/NoLabel", and not
  // just the name.
  SceneObject& bare = game.Scene().CreateObject("NoLabel", &o);
  auto& t = bare.AddComponent<TextLanguage>();
  // Its text link is left unset, the counterpart for the score of a missing TextLabel.
  auto& s = game.Scene().CreateObject("NoScore").AddComponent<TotalSpheres>();
  LogCapture log;
  // Thirty frames hold many physics steps, so two errors in all means one from each component and
  // no repeats.
  game.Frames(30, FRAME);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "TextLanguage on 'Menu/NoLabel': the object has no "
                           "TextLabel to translate; switched off"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "TotalSpheres on 'NoScore'"));
  // Being switched off is what keeps the message from coming back at every step.
  EXPECT_FALSE(t.Enabled());
  EXPECT_FALSE(s.Enabled());
}

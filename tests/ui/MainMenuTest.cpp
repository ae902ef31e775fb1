// The main menu as the player meets it in a level: its reveal on the real scene's
// timeline (also with time stopped), Play taking clicks only once it shows, the fade-out
// on Play and the menu switched off 3 s later, the controls panel and its back button
// before and after the level starts, and the reveal's edge cases on a small menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "levelflow/PauseController.hpp"
#include "levelflow/StartLevelController.hpp"
#include "platform/core/Scene.hpp"
#include "platform/prefs/PreferencesStore.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerRouter.hpp"
#include "platform/ui/TextLabel.hpp"
#include "support/EventRecorder.hpp"
#include "support/Levels.hpp"
#include "support/TestGame.hpp"
#include "ui/BackButton.hpp"
#include "ui/MenuFadeInController.hpp"
#include "ui/MenuFadeOutController.hpp"

using namespace pw;
using namespace pw::platform::core;
using platform::ui::CanvasGroup;
using platform::ui::Image;
using platform::ui::PointerRouter;
using pw::test::EventRecorder;
using pw::test::Services;
using pw::test::TestGame;

namespace {

// The helpers below that take an inMenu path put this prefix and a slash in front of it, while
// Click, Shown and Object take whole paths from the scene root.
const char* const MENU = "Canvas/MainMenu";
// Paths below MENU. ScoreText lies outside SecondaryRow but is revealed and faded out together
// with these buttons, so the loops over ROW cover it too.
const char* const ROW[] = {"SecondaryRow/MoreButton",  "SecondaryRow/LeaderboardButton",
                           "SecondaryRow/ExitButton",  "SecondaryRow/FaqButton",
                           "SecondaryRow/ShareButton", "ScoreText"};

/// Level1 from its first frame, with helpers to reach its menu.
class MainMenuTest : public ::testing::Test {
 protected:
  // A failed ASSERT here makes googletest skip the test body, so the tests can use menu without
  // checking it again. The single frame run here leaves the reveal about to begin, on the second
  // frame.
  void SetUp() override {
    ASSERT_TRUE(game.Load("Level1"));
    game.Frames(1);
    menu = Object(MENU);
    ASSERT_NE(menu, nullptr);
    start = game.Scene().FindFirst<levelflow::StartLevelController>();
    ASSERT_NE(start, nullptr);
  }

  SceneObject* Object(const std::string& path) { return game.Scene().FindByPath(path); }
  // Follows both pointers unchecked: the path must exist in the menu and its object must carry a
  // CanvasGroup. Picture below has the same precondition for an Image.
  CanvasGroup& Group(const std::string& inMenu) {
    return *Object(std::string(MENU) + "/" + inMenu)->GetComponent<CanvasGroup>();
  }
  Image& Picture(const std::string& inMenu) {
    return *Object(std::string(MENU) + "/" + inMenu)->GetComponent<Image>();
  }
  /// Clicks through the pointer path; true when a control took the click.
  bool Click(const std::string& path) {
    // A missing object and a click that no control takes both give false, so an EXPECT_FALSE on
    // Click does not tell the two apart.
    SceneObject* o = Object(path);
    return o != nullptr && PointerRouter::Main().ClickObject(*o) != nullptr;
  }
  /// Runs until this many real seconds after the menu's second frame.
  void At(double seconds) { game.Seconds(revealStart + seconds - Time::RealTimeExact()); }
  bool Shown(const char* path) {
    SceneObject* o = Object(path);
    return o != nullptr && o->ActiveInHierarchy();
  }

  // Declared before game, so the recorder exists before the level is loaded and is destroyed after
  // the game.
  EventRecorder events;
  TestGame game{Services::Platform};
  SceneObject* menu = nullptr;
  levelflow::StartLevelController* start = nullptr;
  /// The real time of the second frame, when the reveal begins.
  double revealStart = 2.0 / 60.0;
};

/// Alpha of a 0.7-a-second fade that began at `from`, at time t.
float Fade07(double t, double from) {
  // At t = 2.7 a fade from 2 gives 0.7 * 0.7 = 0.49. Before its start the clamp gives 0, and after
  // 1 / 0.7 = 1.43 s it stays at 1.
  return static_cast<float>(std::clamp((t - from) * 0.7, 0.0, 1.0));
}

}  // namespace

TEST_F(MainMenuTest, RevealsLogoPlayControlsInstructionsAndTheRowOnTheirTimeline) {
  EXPECT_FALSE(Picture("GameLogo").Enabled()) << "everything is hidden on the first frame";
  EXPECT_FALSE(Picture("Instructions").Enabled());
  for (const char* element : {"PlayButton", "ControlsButton", ROW[0], ROW[2], ROW[5]}) {
    EXPECT_EQ(Group(element).Alpha(), 0) << element;
    EXPECT_FALSE(Group(element).interactable) << element;
  }
  EXPECT_FALSE(Click("Canvas/MainMenu/PlayButton")) << "Play takes no clicks before it shows";

  struct Moment {
    double at;
    float logo, instructions;
  };
  // Logo over 3 s from 0, Play from 2 s, controls from 2.5 s, instructions (over 2.5 s)
  // and the row from 3 s.
  // The parts of the logo and of the instructions fade with their pictures.
  auto part = [&](const char* path) {
    // Looked up as Graphic rather than Image, because RenderAlpha is all that is needed and a part
    // of a picture need not be an Image itself.
    return Object(std::string(MENU) + "/" + path)->GetComponent<platform::ui::Graphic>();
  };
  // The expected values are elapsed time over fade length: the logo at 2.2 s is 2.2 / 3 = 0.733,
  // the instructions at 4.6 s are (4.6 - 3) / 2.5 = 0.64. By 5.6 s both have passed their end and
  // are held at 1.
  for (const Moment& m : {Moment{1.0, 1 / 3.0f, 0}, Moment{2.2, 0.733f, 0}, Moment{2.7, 0.9f, 0},
                          Moment{3.5, 1, 0.2f}, Moment{4.6, 1, 0.64f}, Moment{5.6, 1, 1}}) {
    At(m.at);
    SCOPED_TRACE(m.at);
    EXPECT_NEAR(Picture("GameLogo").RenderAlpha(), m.logo, 0.01f);
    // Compared exactly, unlike the line above: a part has to show the very same alpha as its
    // picture, not one from a fade of its own.
    EXPECT_EQ(part("GameLogo/Title")->RenderAlpha(), Picture("GameLogo").RenderAlpha());
    EXPECT_EQ(Picture("Instructions").Enabled(), m.at >= 3);
    // Until 3 s the picture is disabled, so 0 stands in for its alpha. The check on Goal1 below
    // then also proves that the parts are invisible while their picture is off.
    const float instructions = m.at >= 3 ? Picture("Instructions").RenderAlpha() : 0.0f;
    EXPECT_NEAR(instructions, m.instructions, 0.01f);
    EXPECT_EQ(part("Instructions/Goal1")->RenderAlpha(), instructions);
    EXPECT_NEAR(Group("PlayButton").Alpha(), Fade07(m.at, 2), 0.01f);
    // The flag turns on when the fade starts, not when it ends: at 2.2 s Play has an alpha of only
    // 0.14 and already takes clicks.
    EXPECT_EQ(Group("PlayButton").interactable, m.at >= 2);
    EXPECT_NEAR(Group("ControlsButton").Alpha(), Fade07(m.at, 2.5), 0.01f);
    EXPECT_EQ(Group("ControlsButton").interactable, m.at >= 2.5);
    for (const char* element : ROW) {
      EXPECT_NEAR(Group(element).Alpha(), Fade07(m.at, 3), 0.01f) << element;
      EXPECT_EQ(Group(element).interactable, m.at >= 3) << element;
    }
  }
  EXPECT_EQ(Group("PlayButton").Alpha(), 1);
  EXPECT_TRUE(Click("Canvas/MainMenu/PlayButton"));
  EXPECT_EQ(events.Count("OnPlayEvent"), 1);
}

TEST_F(MainMenuTest, WithTimeStoppedStartedFadesFinishButTheRevealWaits) {
  // Chosen to fall between two steps: Play has been fading since 2 s and the controls are not due
  // until 2.5 s, so one stop shows both a running fade and a pending wait.
  At(2.2);
  Time::SetTimeScale(0);
  const float logo = Picture("GameLogo").RenderAlpha();
  // Play has 1.43 - 0.2 = 1.23 s of its fade left, so 3 real seconds finish it.
  game.Seconds(3);
  EXPECT_EQ(Group("PlayButton").Alpha(), 1) << "button fades run in real time";
  EXPECT_EQ(Picture("GameLogo").RenderAlpha(), logo) << "picture fades run in scaled time";
  EXPECT_EQ(Group("ControlsButton").Alpha(), 0) << "the reveal's waits are scaled time";
  EXPECT_FALSE(Group("ControlsButton").interactable);
  Time::SetTimeScale(1);
  // The controls were 0.3 s of scaled time away when time stopped, so 0.4 s reaches them. At would
  // not do here, since real time is now 3 s ahead of the reveal.
  game.Seconds(0.4);
  EXPECT_TRUE(Group("ControlsButton").interactable) << "and it goes on where it stopped";
}

TEST_F(MainMenuTest, PlayFadesTheMenuOutAndTheLevelStartSwitchesItOffThreeSecondsLater) {
  At(6);
  ASSERT_TRUE(Click("Canvas/MainMenu/PlayButton"));
  EXPECT_FALSE(Group("PlayButton").interactable);
  EXPECT_FALSE(Group("ControlsButton").interactable);
  game.Seconds(1);
  // Two frames of margin let Play's fade, at 1 a second, reach exactly 0. They add about 0.033 s
  // to the picture fades below, which the tolerance of 0.02 absorbs.
  game.Frames(2);
  EXPECT_EQ(Group("PlayButton").Alpha(), 0);
  EXPECT_EQ(Group("ControlsButton").Alpha(), 0) << "at 1.5 a second, gone after 0.67 s";
  for (const char* element : ROW) {
    EXPECT_EQ(Group(element).Alpha(), 0) << element;
    EXPECT_TRUE(Group(element).interactable) << element << " keeps its flag";
  }
  EXPECT_NEAR(Picture("GameLogo").RenderAlpha(), 2 / 3.0f, 0.02f) << "over 3 s";
  EXPECT_NEAR(Picture("Instructions").RenderAlpha(), 0.5f, 0.02f) << "over 2 s";
  // This brings the time since Play to about 2.83 s, just short of the 3 s switch-off. The 0.25 s
  // after it goes to about 3.08 s, so the two checks enclose the moment.
  game.Seconds(1.8);
  EXPECT_TRUE(menu->ActiveSelf());
  game.Seconds(0.25);
  EXPECT_FALSE(menu->ActiveSelf()) << "the level start switches the menu off at 3 s";
}

TEST_F(MainMenuTest, PlayPressedDuringTheRevealFadesOutWhileLaterStepsStillReveal) {
  At(2.2);
  ASSERT_TRUE(Click("Canvas/MainMenu/PlayButton"));
  // About 0.14 at this point. The net rate of -0.3 a second takes it to about 0.08 after 0.2 s,
  // still above 0, so no clamping hides the sum of the two fades.
  const float pressed = Group("PlayButton").Alpha();
  game.Seconds(0.2);
  EXPECT_NEAR(Group("PlayButton").Alpha(), pressed - 0.3f * 0.2f, 0.01f)
      << "the fade-in (+0.7) and the fade-out (-1) add up";
  At(2.6);
  EXPECT_TRUE(Group("ControlsButton").interactable) << "revealed after Play as scheduled";
  // The controls were still at 0 when Play was pressed. An alpha above 0 now shows that the menu's
  // fade-out does not hold down a button revealed after it.
  EXPECT_GT(Group("ControlsButton").Alpha(), 0);
  game.Seconds(3);
  EXPECT_FALSE(menu->ActiveSelf());
}

TEST_F(MainMenuTest, BackLeadsToTheMainMenuBeforeTheLevelStartsAndToThePauseMenuAfter) {
  At(6);
  ASSERT_TRUE(Click("Canvas/MainMenu/ControlsButton"));
  game.Seconds(1.1);
  EXPECT_TRUE(Shown("Canvas/ControlsPanel"));
  EXPECT_FALSE(menu->ActiveSelf()) << "the controls panel replaced the menu";
  ASSERT_TRUE(Click("Canvas/ControlsPanel/BackButton"));
  game.Seconds(1.1);
  EXPECT_TRUE(menu->ActiveSelf());
  EXPECT_EQ(menu->GetComponent<CanvasGroup>()->Alpha(), 1);
  EXPECT_TRUE(menu->GetComponent<CanvasGroup>()->interactable);
  EXPECT_FALSE(Shown("Canvas/ControlsPanel"));
  EXPECT_FALSE(Shown("Canvas/PausePanel"));

  ASSERT_TRUE(Click("Canvas/MainMenu/PlayButton"));
  // Well past the 3 s at which the level start switches the menu off, so the way back must now
  // lead to the pause menu.
  game.Seconds(6);
  ASSERT_TRUE(Click("Canvas/PauseButton"));
  game.Frames(1);  // the pause button pauses after its delay, 0 s here
  EXPECT_EQ(Time::TimeScale(), 0);
  ASSERT_TRUE(Click("Canvas/PausePanel/PauseControlsButton"));
  game.Seconds(1.1);
  EXPECT_TRUE(Shown("Canvas/ControlsPanel")) << "the swap runs while the game is paused";
  EXPECT_FALSE(Shown("Canvas/PausePanel"));
  ASSERT_TRUE(Click("Canvas/ControlsPanel/BackButton"));
  game.Seconds(1.1);
  EXPECT_TRUE(Shown("Canvas/PausePanel")) << "after the start, back leads to the pause menu";
  EXPECT_EQ(Object("Canvas/PausePanel")->GetComponent<CanvasGroup>()->Alpha(), 1);
  EXPECT_FALSE(Shown("Canvas/ControlsPanel"));
  EXPECT_FALSE(menu->ActiveSelf());
  ASSERT_TRUE(Click("Canvas/PausePanel/ResumeButton"));
  EXPECT_EQ(Time::TimeScale(), 1);
}

// --- the ways through the panels that used to leave the game stuck ---------------------------

TEST_F(MainMenuTest, ThePauseButtonShowsOnlyFromPlayOn) {
  At(6);
  EXPECT_FALSE(Shown("Canvas/PauseButton")) << "nothing to pause in the menu";
  EXPECT_FALSE(Click("Canvas/PauseButton"));
  // Even when pressed some other way, it does not pause before the level start enables it.
  Object("Canvas/PauseButton")->GetComponent<levelflow::PauseButton>()->OnClick();
  EXPECT_EQ(Time::TimeScale(), 1);
  EXPECT_FALSE(Shown("Canvas/PausePanel"));

  ASSERT_TRUE(Click("Canvas/MainMenu/PlayButton"));
  // Checked without running a frame: the click on Play has to show the pause button at once.
  EXPECT_TRUE(Shown("Canvas/PauseButton")) << "from Play on";
  ASSERT_TRUE(Click("Canvas/PauseButton"));
  game.Frames(1);
  EXPECT_EQ(Time::TimeScale(), 0);
  EXPECT_TRUE(Shown("Canvas/PausePanel"));
}

namespace {
// One moment for pressing back, taken from either starting panel. The name becomes the test's
// suffix, where googletest does not accept a dot, so 0.1 s is written 0_1.
struct BackCase {
  const char* name;
  bool fromPause;
  double backAfter;  // real seconds after the controls panel was opened
};
class BackTimingTest : public MainMenuTest, public ::testing::WithParamInterface<BackCase> {};
}  // namespace

TEST_P(BackTimingTest, BackAtAnyMomentEndsOnThePanelItLeadsTo) {
  const BackCase& c = GetParam();
  At(6);
  const char* home = c.fromPause ? "Canvas/PausePanel" : MENU;
  if (c.fromPause) {
    ASSERT_TRUE(Click("Canvas/MainMenu/PlayButton"));
    game.Seconds(6);
    ASSERT_TRUE(Click("Canvas/PauseButton"));
    game.Frames(1);
    ASSERT_EQ(Time::TimeScale(), 0);
    ASSERT_TRUE(Click("Canvas/PausePanel/PauseControlsButton"));
  } else {
    ASSERT_TRUE(Click("Canvas/MainMenu/ControlsButton"));
  }
  // At 0.1 to 0.6 s back is pressed soon after the controls open, while at 1.5 s the swap, which
  // other tests here allow 1.1 s, is over. In the pause cases the time scale is 0, so this wait
  // counts real time.
  game.Seconds(c.backAfter);
  ASSERT_TRUE(Click("Canvas/ControlsPanel/BackButton"));
  // Long enough for what may remain of the first swap and the whole swap back, at up to 1.1 s
  // each.
  game.Seconds(2.5);
  SceneObject* panel = Object(home);
  // An ASSERT, because the checks below are about a panel that is really on screen; a leftover
  // alpha of 1 on a hidden panel would mean nothing.
  ASSERT_TRUE(panel->ActiveSelf()) << "the panel back leads to is there";
  EXPECT_EQ(panel->GetComponent<CanvasGroup>()->Alpha(), 1);
  EXPECT_TRUE(panel->GetComponent<CanvasGroup>()->interactable);
  EXPECT_FALSE(Shown("Canvas/ControlsPanel"));
  if (c.fromPause) {
    EXPECT_EQ(Time::TimeScale(), 0) << "still paused, with its resume button";
    ASSERT_TRUE(Click("Canvas/PausePanel/ResumeButton"));
    EXPECT_EQ(Time::TimeScale(), 1);
  } else {
    EXPECT_TRUE(Click("Canvas/MainMenu/PlayButton")) << "Play takes the click";
    // The menu cases have not pressed Play before, so a count of 1 means this click raised the
    // event once.
    EXPECT_EQ(events.Count("OnPlayEvent"), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Panels, BackTimingTest,
    ::testing::Values(BackCase{"Menu0_1", false, 0.1}, BackCase{"Menu0_2", false, 0.2},
                      BackCase{"Menu0_6", false, 0.6}, BackCase{"Menu1_5", false, 1.5},
                      BackCase{"Pause0_1", true, 0.1}, BackCase{"Pause0_2", true, 0.2},
                      BackCase{"Pause0_6", true, 0.6}, BackCase{"Pause1_5", true, 1.5}),
    [](const ::testing::TestParamInfo<BackCase>& backCase) {
      return std::string(backCase.param.name);
    });

TEST_F(MainMenuTest, BackAfterAnEarlyPlayReturnsToTheMenuNotToAPausePanel) {
  At(2.2);
  ASSERT_TRUE(Click("Canvas/MainMenu/PlayButton"));
  // Play was pressed at 2.2 s, so the menu is due to go at 5.2 s. Back is pressed at about 3.2 s
  // and the panels are checked at about 4.4 s, all before that; the last wait passes it.
  At(2.7);  // the reveal still brings the controls button in
  ASSERT_TRUE(Click("Canvas/MainMenu/ControlsButton"));
  game.Seconds(0.5);
  ASSERT_TRUE(Click("Canvas/ControlsPanel/BackButton"));
  game.Seconds(1.2);
  EXPECT_FALSE(Shown("Canvas/PausePanel")) << "nothing was paused";
  EXPECT_FALSE(Shown("Canvas/ControlsPanel"));
  EXPECT_EQ(Time::TimeScale(), 1);
  game.Seconds(2);
  EXPECT_FALSE(menu->ActiveSelf()) << "the level start hides the menu as usual";
}

TEST_F(MainMenuTest, ControlsOpenedJustBeforeTheMenuHidesCloseCleanly) {
  At(2.2);
  ASSERT_TRUE(Click("Canvas/MainMenu/PlayButton"));
  At(4.8);  // 2.6 s after Play: the menu goes at 3 s, in the middle of the swap
  ASSERT_TRUE(Click("Canvas/MainMenu/ControlsButton"));
  // Runs from 4.8 s to 6.3 s, across the switch-off at 5.2 s, which comes 0.4 s into the swap. The
  // panel must still reach full alpha although the menu it replaces has gone.
  game.Seconds(1.5);
  ASSERT_TRUE(Shown("Canvas/ControlsPanel"));
  EXPECT_EQ(Object("Canvas/ControlsPanel")->GetComponent<CanvasGroup>()->Alpha(), 1)
      << "not left half faded";
  ASSERT_TRUE(Click("Canvas/ControlsPanel/BackButton"));
  game.Seconds(1.2);
  EXPECT_FALSE(Shown("Canvas/ControlsPanel"));
  EXPECT_FALSE(menu->ActiveSelf()) << "the menu stays gone once the level has taken over";
  EXPECT_FALSE(Shown("Canvas/PausePanel"));
  EXPECT_EQ(Time::TimeScale(), 1);
}

TEST(MainMenuScore, TheScoreLabelShowsTheStoredCountOfSpheres) {
  TestGame game{Services::Platform};
  // The order matters: the game must exist so that the count goes into its store, and the level is
  // loaded afterwards so that the label finds 42 there from the start.
  platform::prefs::PreferencesStore::Current().SetInt("Sphere", 42);
  ASSERT_TRUE(game.Load("Level1"));
  game.Frames(3);
  SceneObject* label = game.Scene().FindByPath("Canvas/MainMenu/ScoreText/ScoreLabel");
  ASSERT_NE(label, nullptr);
  const std::string& shown = label->GetComponent<platform::ui::TextLabel>()->Text();
  EXPECT_NE(shown.find("42"), std::string::npos) << "'" << shown << "' is not the stored 42";
  EXPECT_EQ(shown.find("Spheres: 0"), std::string::npos);
}

class LevelMenus : public pw::test::LevelTest {};
PW_TEST_EACH_LEVEL(LevelMenus);

TEST_P(LevelMenus, SetEveryMenuReference) {
  ASSERT_TRUE(game.Load(Level()));
  // The reveal can fill in mainMenu by name during its first frame, as the small menu below shows,
  // so the references are compared after that frame.
  game.Frames(1);
  auto* in = game.Scene().FindFirst<ui::MenuFadeInController>();
  auto* out = game.Scene().FindFirst<ui::MenuFadeOutController>();
  ASSERT_NE(in, nullptr);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(in->mainMenu.Get(), game.Scene().FindByPath(MENU));
  auto* start = game.Scene().FindFirst<levelflow::StartLevelController>();
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->mainMenu.Get(), in->mainMenu.Get()) << "the level start hides the same menu";
  // The casts give both controllers their common base type, which a braced list in a range-for
  // needs, and let one loop check the elements that both share.
  for (const ui::MenuElements* e :
       {static_cast<ui::MenuElements*>(in), static_cast<ui::MenuElements*>(out)}) {
    EXPECT_TRUE(e->playButton && e->controlsButton && e->gameLogoImage && e->instructionsImage);
    for (CanvasGroup* group : e->SecondaryRow()) EXPECT_NE(group, nullptr);
  }
  SceneObject* back = game.Scene().FindByPath("Canvas/ControlsPanel/BackButton");
  ASSERT_NE(back, nullptr);
  auto* button = back->GetComponent<ui::BackButton>();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->mainMenu && button->pauseMenu);
}

// --- a small menu, for the reveal's edge cases ------------------------------------------------

namespace {

class SmallMenuTest : public ::testing::Test {
 protected:
  // The group belongs to the scene and the reference stays usable for the test. A null parent puts
  // the object at the top of the scene. The group starts visible and interactable, so a change in
  // either comes from the code under test.
  CanvasGroup& Group(const std::string& name, SceneObject* parent) {
    return scene.CreateObject(name, parent).AddComponent<CanvasGroup>();
  }

  // The order of these members matters. The log is there before the game and outlives it, and
  // scene and reveal are each initialised from the member before them.
  LogCapture log;
  pw::test::TestGame game;
  Scene& scene = game.NewScene();
  // Added before any frame has run, so a test can still set its references; the reveal looks for
  // its menu in the first frame. Elements left unset count as missing from the menu.
  ui::MenuFadeInController& reveal =
      scene.CreateObject("Menus").AddComponent<ui::MenuFadeInController>();
};

}  // namespace

TEST_F(SmallMenuTest, WithoutALogoPlayFadesInOnTheSecondFrame) {
  SceneObject& root = scene.CreateObject("MainMenu");
  root.SetActive(false);  // found by its name all the same, and switched on
  CanvasGroup& play = Group("Play", &root);
  CanvasGroup& controls = Group("Controls", &root);
  CanvasGroup& hiddenShare = Group("Share", &root);
  // Switched off on its own, so it stays inactive even after the reveal has switched its parent
  // on.
  hiddenShare.Owner().SetActive(false);
  reveal.playButton = &play;
  reveal.controlsButton = &controls;
  reveal.shareButton = &hiddenShare;
  game.Frames(1);
  EXPECT_TRUE(root.ActiveSelf());
  EXPECT_EQ(reveal.mainMenu.Get(), &root);
  EXPECT_FALSE(play.interactable);
  game.Frames(1);
  EXPECT_TRUE(play.interactable) << "no 2 s wait for a logo";
  EXPECT_FALSE(controls.interactable);
  // The steps keep their spacing without the logo: the controls follow Play by 0.5 s, as 2.5 s
  // follows 2 s in the level.
  game.Seconds(0.5);
  EXPECT_TRUE(controls.interactable);
  // Now 1.5 s after Play, past the row's turn at 1 s, so the share button has been handled and its
  // alpha of 0 is not just a step still to come.
  game.Seconds(1);
  EXPECT_EQ(hiddenShare.Alpha(), 0) << "a group on an inactive object is not faded";
  EXPECT_TRUE(hiddenShare.interactable) << "but it is made interactable";
  // The logo, the instructions and the other buttons were never set, and leaving them out is not
  // reported as an error.
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(SmallMenuTest, WithoutAMainMenuItLogsAndLeavesTheMenuAlone) {
  CanvasGroup& play = Group("Play", nullptr);
  reveal.playButton = &play;
  // Three frames rather than one, to show that the error is logged once and not again on each
  // frame, and that Play is not hidden on the way.
  game.Frames(3);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't find MainMenu object in the scene."));
  EXPECT_EQ(play.Alpha(), 1);
  EXPECT_TRUE(play.interactable);
}

TEST_F(SmallMenuTest, ABackButtonWithoutItsCrossFadeSaysSoAndDoesNothing) {
  SceneObject& panel = scene.CreateObject("Panel");
  auto& back = scene.CreateObject("Back", &panel).AddComponent<ui::BackButton>();
  // This object also serves the fixture's own reveal, which looks for a MainMenu by name. Without
  // it the reveal would log an error too, and the count of 1 below would fail.
  back.mainMenu = &Group("MainMenu", nullptr);
  game.Frames(1);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'Panel/Back'"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "CrossFadeCanvasGroups"));
  EXPECT_FALSE(back.Enabled());
  // Called directly, past the disabled state, to show that the button neither starts a swap nor
  // logs a second error when it is activated anyway.
  back.Activate();
  game.Frames(2);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(back.mainMenu->Alpha(), 1) << "no swap began";
}

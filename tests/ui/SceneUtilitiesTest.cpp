// The scene utilities: the resolution stepping with the frame rate (exact figures on the
// headless 1920x1080 screen), its refusals and its delay; quitting; the object shown per
// build; the scene buttons.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Application.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/Screen.hpp"
#include "support/ContentFolder.hpp"
#include "support/TestGame.hpp"
#include "ui/AndrOrIOS.hpp"
#include "ui/DynamicResolution.hpp"
#include "ui/SceneButtons.hpp"

using namespace pw;
using namespace pw::platform::core;
using platform::render::Screen;
using pw::test::ContentFolder;
using pw::test::TestGame;

namespace {

using Size = std::pair<int, int>;

/// Every change of the resolution the game asks for while it lives.
struct ResolutionLog {
  // The listener captures this, so the log has to stay where it was built while it listens.
  // Building it after the TestGame makes the starting size that of the new game.
  ResolutionLog() {
    Screen::SetListener([this] {
      const Size now{Screen::Width(), Screen::Height()};
      // A notification that leaves the size as it was is dropped, so the list holds real changes
      // of size and can be compared entry by entry with DOWN.
      if (now != last) asked.push_back(now);
      last = now;
    });
  }
  // The empty listener replaces the one that captured this; otherwise a later change of the screen
  // would call into a destroyed log.
  ~ResolutionLog() { Screen::SetListener({}); }
  std::vector<Size> asked;
  Size last{Screen::Width(), Screen::Height()};
};

ui::DynamicResolution& AddDynamicResolution(Scene& scene) {
  return scene.CreateObject("Level").AddComponent<ui::DynamicResolution>();
}

// Steps of 0.05 of the native size: 1920 x 0.95 = 1824 and 1080 x 0.95 = 1026, then 0.90 gives
// 1728 x 972. From 0.85 on, the figures lie one below the exact product (1632 becomes 1631), as a
// scale lowered step by step in floating point and cut to whole pixels gives. The tenth size, 959
// x 539, is therefore just under half.
const std::vector<Size> DOWN = {{1824, 1026}, {1728, 972}, {1631, 917}, {1535, 863}, {1439, 809},
                                {1343, 755},  {1247, 701}, {1151, 647}, {1055, 593}, {959, 539}};

}  // namespace

TEST(DynamicResolutionTest, At25FpsItStepsDownEveryHalfSecondToJustUnderHalfAndNoFurther) {
  TestGame game;
  ResolutionLog log;
  AddDynamicResolution(game.NewScene());
  game.Frames(2, 0.04);
  ASSERT_EQ(log.asked, std::vector<Size>{DOWN[0]}) << "the first check is in the second frame";
  EXPECT_EQ(Screen::VSyncCount(), 0);
  EXPECT_EQ(Screen::TargetFrameRate(), 60);
  // Twelve frames of 0.04 s make 0.48 s since the first step, still short of the half second, so
  // the list must not grow.
  game.Seconds(0.48, 0.04);
  EXPECT_EQ(log.asked.size(), 1u) << "at most one step each half second";
  // Nine steps are left and need about 5 s; the rest of the 10 s shows that the stepping stops at
  // the last size of DOWN.
  game.Seconds(10, 0.04);
  EXPECT_EQ(log.asked, DOWN);
  EXPECT_EQ(Screen::NativeWidth(), 1920) << "the native size stays";
}

TEST(DynamicResolutionTest, At58FpsItClimbsBackToExactlyTheNativeSizeAndBetweenTheLimitsStays) {
  TestGame game;
  ResolutionLog log;
  auto& dynamic = AddDynamicResolution(game.NewScene());
  // Ten steps about half a second apart take roughly 5 s, so 6 s reach the lowest size.
  game.Seconds(6, 0.04);
  ASSERT_EQ(log.asked.back(), DOWN.back());
  log.asked.clear();
  game.Seconds(3, 1.0 / 50);
  game.Seconds(3, 1.0 / 55);
  EXPECT_TRUE(log.asked.empty()) << "50 and 55 fps lie between the limits";
  game.Seconds(8, 1.0 / 58);
  // The climb starts from the smallest size, which is already set and so is skipped by the + 1.
  // The nine others follow in reverse order and the native size comes tenth.
  std::vector<Size> up(DOWN.rbegin() + 1, DOWN.rend());
  up.push_back({1920, 1080});
  EXPECT_EQ(log.asked, up);
  // Compared exactly on purpose: a scale that only came near 1 after ten additions could leave the
  // screen a pixel short, such as 1919 instead of 1920.
  EXPECT_EQ(dynamic.CurScale, 1.0f);
  log.asked.clear();
  game.Seconds(3, 1.0 / 60);
  EXPECT_TRUE(log.asked.empty()) << "at the native size a fast frame changes nothing";
}

TEST(DynamicResolutionTest, EachSceneStartsFromTheNativeSizeAndCountsItsDelayFromItsOwnStart) {
  TestGame game;
  ResolutionLog log;
  AddDynamicResolution(game.NewScene("First"));
  game.Seconds(3, 0.04);
  // The first step falls at 0.08 s and the others about half a second apart, so 3 s hold six
  // steps, which is index 5.
  ASSERT_EQ(Screen::Width(), DOWN[5].first);

  auto& second = AddDynamicResolution(game.NewScene("Second"));
  // Set before the scene's first frame, so the component runs with this delay from its start.
  second.Delay = 2;
  log.asked.clear();
  game.Seconds(1.96, 0.04);
  EXPECT_TRUE(log.asked.empty()) << "the delay counts from this scene's start";
  // Three more frames bring the scene to 2.08 s, just past the delay of 2 s. A step taken from the
  // lowered width would give about 1343 x 0.95 = 1275 instead of 1824.
  game.Seconds(0.12, 0.04);
  ASSERT_EQ(log.asked.size(), 1u);
  EXPECT_EQ(log.asked[0], DOWN[0]) << "a step of the native size, not of the lowered one";
  EXPECT_EQ(second.MainRes.x, 1920.0f);
}

TEST(DynamicResolutionTest, BadLimitsAreRefusedWhenTheSceneLoads) {
  // The frame rates are printed as whole numbers and the scales with six decimals. MinScale may be
  // exactly 1 but not 0, so both ends of its range have a case just outside.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"("MinFPS": 0)", "MinFPS 0 is not above 0"},
      {R"("MaxFPS": -5)", "MaxFPS -5 is not above 0"},
      {R"("MinScale": 0)", "MinScale 0.000000 is not in (0, 1]"},
      {R"("MinScale": 1.5)", "MinScale 1.500000 is not in (0, 1]"},
      {R"("ScaleStep": 0)", "ScaleStep 0.000000 is not above 0"},
  };
  for (const auto& [fields, problem] : cases) {
    SCOPED_TRACE(fields);
    ContentFolder content;
    content.BuildList({"Slow"});
    content.SceneOfObjects(
        "Slow",
        R"({"name": "Level", "components": [{"type": "DynamicResolution", )" + fields + "}]}");
    TestGame game(content.Path());
    ASSERT_TRUE(game.engine.LoadBuildList().ok());
    // Captured from here on, after the build list has loaded, so the count of one error covers the
    // scene load alone.
    LogCapture logs;
    ResolutionLog resolutions;
    ASSERT_TRUE(game.Load("Slow"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "DynamicResolution on 'Level': " + problem));
    EXPECT_EQ(logs.Count(LogLevel::Error), 1);
    // With valid limits, 3 s at 25 fps would give six steps. An empty list shows that the refused
    // component leaves the resolution alone, although the scene itself loaded.
    game.Seconds(3, 0.04);
    EXPECT_TRUE(resolutions.asked.empty());
  }
}

TEST(ExitAppTest, ExitEndsTheRunAfterTheFrameAndLogsQuit) {
  TestGame game;
  auto& exit = game.NewScene().CreateObject("ExitButton").AddComponent<ui::ExitApp>();
  LogCapture logs;
  EXPECT_FALSE(game.engine.QuitRequested());
  exit.Exit();
  EXPECT_TRUE(game.engine.QuitRequested());
  // Exactly one line, so neither the request nor the click adds another message to "Quit".
  ASSERT_EQ(logs.Lines().size(), 1u);
  EXPECT_EQ(logs.Lines()[0].level, LogLevel::Info);
  EXPECT_EQ(logs.Lines()[0].message, "Quit");
}

TEST(AndrOrIOSTest, ADesktopAndAndroidReadAndroidAndIOSReadsIos) {
  struct Case {
    RuntimePlatform platform;
    bool android, ios, shown;
  };
  const Case cases[] = {
      {RuntimePlatform::Desktop, true, false, true},
      {RuntimePlatform::Desktop, false, true, false},
      {RuntimePlatform::Android, false, true, false},
      {RuntimePlatform::Android, true, false, true},
      {RuntimePlatform::IOS, true, false, false},
      {RuntimePlatform::IOS, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Application::PlatformName(c.platform)) + " android " +
                 std::to_string(c.android) + " ios " + std::to_string(c.ios));
    TestGame game;
    Application::SetPlatform(c.platform);
    Scene& scene = game.NewScene();
    SceneObject& store = scene.CreateObject("StoreButton");
    // The store button starts in the opposite state, so the check passes only if the switch really
    // sets it, both when showing and when hiding.
    store.SetActive(!c.shown);
    auto& which = scene.CreateObject("Switch").AddComponent<ui::AndrOrIOS>();
    which.obj = &store;
    which.android = c.android;
    which.ios = c.ios;
    game.Frames(1);
    EXPECT_EQ(store.ActiveSelf(), c.shown);
  }
  // The last case left the platform at IOS; a new TestGame has to put it back, or one test's
  // platform would leak into the next.
  TestGame fresh;
  EXPECT_EQ(Application::Platform(), RuntimePlatform::Desktop) << "each engine starts as a desktop";
}

TEST(SceneButtonsTest, LoadSceneButtonAndHomeLoadTheirScenesAtTheEndOfTheFrame) {
  TestGame game(test::Services::Platform);
  ASSERT_TRUE(game.Load("Boot"));
  auto& load = game.Scene().CreateObject("Button").AddComponent<ui::LoadSceneButton>();
  load.sceneName = "Level2";
  load.OnClick();
  // The click only asks for the scene: the current one stays until the frame has run, so the
  // handler does not lose its own object while it executes.
  EXPECT_EQ(game.Scene().Name(), "Boot");
  game.Frames(1);
  EXPECT_EQ(game.Scene().Name(), "Level2");

  Time::SetTimeScale(0);  // as from the pause panel
  game.Scene().CreateObject("Home").AddComponent<ui::ExitButton>().Home();
  game.Frames(1);
  EXPECT_EQ(game.Scene().Name(), "GameCompletedScreen");
  EXPECT_EQ(Time::TimeScale(), 1.0f) << "the next scene does not start stopped";

  LogCapture logs;
  // With sceneName left empty the click logs an error naming the object, and the frame after it
  // keeps the current scene.
  game.Scene().CreateObject("Nowhere").AddComponent<ui::LoadSceneButton>().OnClick();
  game.Frames(1);
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "LoadSceneButton on 'Nowhere' has no sceneName"));
  EXPECT_EQ(game.Scene().Name(), "GameCompletedScreen");
}

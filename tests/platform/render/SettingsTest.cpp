// Quality presets and screen settings: stored, refused out of range, heard by the listener.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/Screen.hpp"

using namespace pw::platform::core;
using namespace pw::platform::render;

class SettingsTest : public ::testing::Test {
 protected:
  Engine engine{PW_TEST_CONTENT_DIR};  // start-up settings, no listeners
};

TEST_F(SettingsTest, QualityLevelIsStoredAndEachChangeHeardOnce) {
  std::vector<int> heard;
  // The listener holds a reference to the local list, so it must not be called once this test body
  // has ended.
  QualitySettings::SetListener([&](int level) { heard.push_back(level); });
  EXPECT_EQ(QualitySettings::QualityLevel(), QualitySettings::HIGH);
  EXPECT_EQ(QualitySettings::LevelName(QualitySettings::LOW), "low");
  EXPECT_EQ(QualitySettings::LevelName(QualitySettings::HIGH), "high");

  QualitySettings::SetQualityLevel(QualitySettings::LOW);
  QualitySettings::SetQualityLevel(QualitySettings::LOW);
  // The repeated LOW is no change and is not heard, so three calls leave two entries: 6, which is
  // LOW, and 0.
  QualitySettings::SetQualityLevel(0);
  EXPECT_EQ(heard, (std::vector<int>{6, 0}));

  LogCapture log;
  // These are the nearest values on either side of the valid range, which runs from 0 to
  // LEVEL_COUNT - 1.
  for (int bad : {-1, QualitySettings::LEVEL_COUNT}) QualitySettings::SetQualityLevel(bad);
  EXPECT_EQ(QualitySettings::QualityLevel(), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_EQ(QualitySettings::LevelName(8), "");
}

TEST_F(SettingsTest, ScreenStoresWhatIsAskedAndRefusesNonsense) {
  int changes = 0;
  Screen::SetListener([&] { changes++; });
  EXPECT_EQ(Screen::Width(), 1920);
  EXPECT_EQ(Screen::Height(), 1080);
  EXPECT_EQ(Screen::TargetFrameRate(), -1);

  // Width, height and full screen are set together and heard as one change, so these four calls
  // make four. The frame rate accepts -1, its start value, though other values below 1 are refused
  // further down.
  Screen::SetResolution(1280, 720, true);
  Screen::SetVSyncCount(0);
  Screen::SetTargetFrameRate(30);
  Screen::SetTargetFrameRate(-1);
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(Screen::Width(), 1280);
  EXPECT_EQ(Screen::Height(), 720);
  EXPECT_TRUE(Screen::FullScreen());
  EXPECT_EQ(Screen::VSyncCount(), 0);

  LogCapture log;
  // One bad dimension refuses the whole call: the valid 1280 or 720 and the full-screen flag
  // passed with it are dropped too, so full screen stays on.
  Screen::SetResolution(0, 720, false);
  Screen::SetResolution(1280, -1, false);
  Screen::SetVSyncCount(-1);
  Screen::SetVSyncCount(5);
  Screen::SetTargetFrameRate(0);
  Screen::SetTargetFrameRate(-2);
  Screen::SetDPI(0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 7) << "one line each";
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(Screen::Width(), 1280);
  EXPECT_TRUE(Screen::FullScreen());
  EXPECT_EQ(Screen::VSyncCount(), 0);
  EXPECT_EQ(Screen::TargetFrameRate(), -1);
  EXPECT_EQ(Screen::DPI(), Screen::DEFAULT_DPI);
}

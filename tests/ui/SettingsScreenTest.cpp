// The settings as a player meets them in a level: the first-start welcome, the settings
// screen from the main menu and from the pause panel with a way back from each, the
// controls panel's toggles in the desktop and the phone build, the wipe behind its
// confirmation, and the main menu's Exit; and, as a player would run the program, the
// choices made in one run are what the next run starts with.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "flight/ControlsPrefs.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/InputConfiguration.hpp"
#include "platform/prefs/PreferencesStore.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/Screen.hpp"
#include "platform/ui/PointerRouter.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/Toggle.hpp"
#include "support/ProgramRun.hpp"
#include "support/TempFolder.hpp"
#include "support/TestGame.hpp"

using namespace pw;
using namespace pw::platform::core;
using flight::ControlsPrefs;
using platform::audio::AudioListener;
using platform::prefs::PreferencesStore;
using platform::render::QualitySettings;
using platform::ui::PointerRouter;
using platform::ui::RectTransform;
using platform::ui::Slider;
using platform::ui::TextLabel;
using platform::ui::Toggle;
using pw::test::ProgramRun;
using pw::test::RunPaperwing;
using pw::test::Services;
using pw::test::TempFolder;
using pw::test::TestGame;

namespace {

const std::string SETTINGS = "Canvas/SettingsPanel";
const std::string CONTROLS = "Canvas/ControlsPanel";
const std::string MORE = "Canvas/MainMenu/SecondaryRow/MoreButton";

/// Level1 on the preferences kept in a folder, from its first frame until the menu's
/// round buttons take clicks.
class LevelStart {
 public:
  // The order matters: the store, the platform and the input configuration are in place before
  // Level1 loads, because the scene takes up the stored choices and the kind of build as it
  // starts. Setting them later would show the defaults or the wrong row of controls.
  explicit LevelStart(const TempFolder& folder, RuntimePlatform platform = RuntimePlatform::Desktop)
      : store(folder.Path()) {
    PreferencesStore::SetCurrent(&store);
    Application::SetPlatform(platform);
    // A phone plays the mobile input configuration, as the runner sets it before the scene.
    if (platform != RuntimePlatform::Desktop)
      platform::input::SetRunningInputConfiguration(platform::input::InputConfiguration::Mobile);
    loaded = game.Load("Level1");
    if (loaded) game.Seconds(4);
  }
  // Looks the path up in the current scene at each call and gives null when nothing matches, so
  // the same path still works after the level has been loaded again.
  SceneObject* Object(const std::string& path) { return game.Scene().FindByPath(path); }
  // False for a hidden object and for a missing one alike. An object that is active itself also
  // counts as hidden when a parent is inactive.
  bool Shown(const std::string& path) {
    SceneObject* o = Object(path);
    return o != nullptr && o->ActiveInHierarchy();
  }
  /// Clicks through the pointer path, then lets a panel swap finish; true when a control
  /// took the click.
  bool Click(const std::string& path) {
    // The result is taken before the time moves on, since the click may hide the object or replace
    // the scene and the pointer may not be used after that. The time passes even when the click
    // was not taken.
    SceneObject* o = Object(path);
    const bool taken =
        o != nullptr && o->ActiveInHierarchy() && PointerRouter::Main().ClickObject(*o) != nullptr;
    game.Seconds(1.1);
    return taken;
  }
  /// A finger pressed on the slider at `from` along it (0 its left end, 1 its right),
  /// dragged to `to` and lifted there.
  void Drag(const std::string& path, float from, float to) {
    // The rectangle is read once, before the press, so the three later positions refer to the same
    // track even if the layout changes under the finger.
    const platform::ui::Rect r = Object(path)->GetComponent<RectTransform>()->ScreenRect();
    const float y = r.Center().y;
    PointerRouter& router = PointerRouter::Main();
    router.Down(0, r.min.x + r.size.x * from, y);
    // A stop halfway makes this a drag and not a jump: from 0.9 to 0.25 the finger passes 0.575.
    // With from equal to to, all positions coincide and the gesture is a tap.
    router.Move(0, r.min.x + r.size.x * (from + to) / 2, y);
    router.Move(0, r.min.x + r.size.x * to, y);
    router.Up(0, r.min.x + r.size.x * to, y);
    game.Frames(2);
  }
  float ValueOf(const std::string& path) { return Object(path)->GetComponent<Slider>()->Value(); }
  std::string TextOf(const std::string& path) {
    return Object(path)->GetComponent<TextLabel>()->Text();
  }
  // Does not ask whether the toggle is visible, so it can read the choice held by a row that the
  // current build hides. A missing object or toggle counts as off.
  bool IsOn(const std::string& path) {
    SceneObject* o = Object(path);
    return o != nullptr && o->GetComponent<Toggle>() != nullptr &&
           o->GetComponent<Toggle>()->IsOn();
  }

  TestGame game{Services::Platform};  // first: the store is made current in its state
  PreferencesStore store;
  bool loaded = false;
};

}  // namespace

TEST(SettingsScreenTest, TheFirstStartWelcomesThePlayerBesidePlayAndPlayOrItsButtonCloseIt) {
  TempFolder folder;
  {
    LevelStart level(folder);
    ASSERT_TRUE(level.loaded);
    EXPECT_TRUE(level.Shown("Canvas/MainMenu/StartPanel"));
    EXPECT_TRUE(level.Click("Canvas/MainMenu/StartPanel/WelcomeButton"));
    EXPECT_FALSE(level.Shown("Canvas/MainMenu/StartPanel"));
  }
  {
    // The same folder as before, so this is the second start of that player. The next block needs
    // a new folder to meet a first start again.
    LevelStart level(folder);
    EXPECT_FALSE(level.Shown("Canvas/MainMenu/StartPanel")) << "only the first start";
  }
  {
    TempFolder fresh;
    LevelStart level(fresh);
    EXPECT_TRUE(level.Click("Canvas/MainMenu/PlayButton")) << "the welcome leaves Play free";
    EXPECT_FALSE(level.Shown("Canvas/MainMenu/StartPanel"));
  }
}

TEST(SettingsScreenTest, FromTheMainMenuTheGraphicsChoicesApplyAtOnceAndBackLeadsHome) {
  TempFolder folder;
  LevelStart level(folder);
  ASSERT_TRUE(level.loaded);
  EXPECT_TRUE(level.Click(MORE));
  ASSERT_TRUE(level.Shown(SETTINGS));
  EXPECT_FALSE(level.Shown("Canvas/MainMenu"));
  EXPECT_TRUE(level.IsOn(SETTINGS + "/QualityRow/HighQuality")) << "the default preset";
  EXPECT_FALSE(level.IsOn(SETTINGS + "/QualityRow/LowQuality"));
  EXPECT_TRUE(level.IsOn(SETTINGS + "/BloomRow/Toggle"));
  EXPECT_FALSE(level.IsOn(SETTINGS + "/FullScreenRow/Toggle")) << "headless starts windowed";

  // The quality pair acts as a radio group: picking Low switches High off, and a second click on
  // Low is taken but changes nothing.
  EXPECT_TRUE(level.Click(SETTINGS + "/QualityRow/LowQuality"));
  EXPECT_EQ(QualitySettings::QualityLevel(), QualitySettings::LOW);
  EXPECT_FALSE(level.IsOn(SETTINGS + "/QualityRow/HighQuality"));
  EXPECT_TRUE(level.Click(SETTINGS + "/QualityRow/LowQuality"));
  EXPECT_TRUE(level.IsOn(SETTINGS + "/QualityRow/LowQuality")) << "a radio stays on";
  EXPECT_TRUE(level.Click(SETTINGS + "/FullScreenRow/Toggle"));
  EXPECT_TRUE(platform::render::Screen::FullScreen());
  EXPECT_TRUE(level.Click(SETTINGS + "/BloomRow/Toggle"));
  EXPECT_FALSE(QualitySettings::BloomAllowed());
  EXPECT_TRUE(level.Click(SETTINGS + "/FilmGrainRow/Toggle"));
  EXPECT_FALSE(QualitySettings::FilmGrainAllowed());
  // Opened while the level is still running, so the four choices must have reached the disk with
  // their clicks. The fallback of -1 keeps a stored 0 apart from a missing key.
  PreferencesStore disk(folder.Path());
  EXPECT_EQ(disk.GetInt("Quality"), 1);
  EXPECT_EQ(disk.GetInt("FullScreen", -1), 1);
  EXPECT_EQ(disk.GetInt("Bloom", -1), 0);
  EXPECT_EQ(disk.GetInt("FilmGrain", -1), 0);

  EXPECT_TRUE(level.Click(SETTINGS + "/BackButton"));
  EXPECT_TRUE(level.Shown("Canvas/MainMenu"));
  EXPECT_FALSE(level.Shown(SETTINGS));
}

TEST(SettingsScreenTest, TheNextStartAppliesAndShowsTheStoredChoices) {
  TempFolder folder;
  {
    PreferencesStore seed(folder.Path());
    seed.SetInt("Quality", 1);
    seed.SetInt("Bloom", 0);
    // Film grain stays on while bloom is off, so the two effects have to be restored separately.
    // Low quality and full screen both differ from what a fresh start shows.
    seed.SetInt("FilmGrain", 1);
    seed.SetInt("FullScreen", 1);
    ASSERT_TRUE(seed.Save());
  }
  LevelStart level(folder);
  EXPECT_EQ(QualitySettings::QualityLevel(), QualitySettings::LOW);
  EXPECT_FALSE(QualitySettings::BloomAllowed());
  EXPECT_TRUE(QualitySettings::FilmGrainAllowed());
  EXPECT_TRUE(platform::render::Screen::FullScreen());
  level.Click(MORE);
  EXPECT_TRUE(level.IsOn(SETTINGS + "/QualityRow/LowQuality"));
  EXPECT_FALSE(level.IsOn(SETTINGS + "/BloomRow/Toggle"));
  EXPECT_TRUE(level.IsOn(SETTINGS + "/FilmGrainRow/Toggle"));
  EXPECT_TRUE(level.IsOn(SETTINGS + "/FullScreenRow/Toggle"));
}

TEST(SettingsScreenTest, TheSlidersAndTheMarkerSwitchApplyAtOnceAndTheNextStartShowsThem) {
  TempFolder folder;
  const std::string music = SETTINGS + "/MusicRow/Slider";
  const std::string effects = SETTINGS + "/EffectsRow/Slider";
  const std::string tilt = SETTINGS + "/TiltRow/Slider";
  {
    LevelStart level(folder);
    ASSERT_TRUE(level.Click(MORE));
    EXPECT_NEAR(level.ValueOf(music), 0.8f, 1e-6f) << "the default volumes";
    EXPECT_EQ(level.TextOf(SETTINGS + "/MusicRow/SliderValue"), "80%");
    EXPECT_EQ(level.TextOf(SETTINGS + "/EffectsRow/SliderValue"), "100%");
    EXPECT_FALSE(level.Shown(SETTINGS + "/TiltRow")) << "tilt steers only on a phone";
    EXPECT_TRUE(level.IsOn(SETTINGS + "/MarkerRow/Toggle")) << "the marker is on at first";

    // The music slider runs from 0 to 1, so a position of 0.25 along it is a volume of 0.25 and
    // reads "25%". The tolerance of 0.01 leaves room for the finger's position not matching the
    // value exactly.
    level.Drag(music, 0.9f, 0.25f);
    EXPECT_NEAR(AudioListener::MusicVolume(), 0.25f, 0.01f) << "heard at once";
    EXPECT_EQ(level.TextOf(SETTINGS + "/MusicRow/SliderValue"), "25%");
    level.Drag(effects, 0.5f, 0.5f);  // a tap on the track
    EXPECT_NEAR(AudioListener::EffectsVolume(), 0.5f, 0.01f);
    EXPECT_TRUE(level.Click(SETTINGS + "/MarkerRow/Toggle"));
    EXPECT_FALSE(level.IsOn(SETTINGS + "/MarkerRow/Toggle"));

    // Stored on disk when the finger lifts, before any scene change or exit.
    PreferencesStore disk(folder.Path());
    // The volumes are stored as text, unlike the switches, so they are parsed here before the
    // comparison.
    EXPECT_NEAR(std::stof(disk.GetString("MusicVolume")), 0.25f, 0.01f);
    EXPECT_NEAR(std::stof(disk.GetString("SfxVolume")), 0.5f, 0.01f);
    EXPECT_EQ(disk.GetInt("SphereMarker", -1), 0);
  }
  {
    // The same folder under the phone build: the volumes and the marker carry over from the
    // desktop run, and the tilt row now appears.
    LevelStart level(folder, RuntimePlatform::Android);
    EXPECT_NEAR(AudioListener::MusicVolume(), 0.25f, 0.01f) << "the stored volumes play";
    ASSERT_TRUE(level.Click(MORE));
    EXPECT_NEAR(level.ValueOf(music), 0.25f, 0.01f) << "and the sliders show them";
    EXPECT_EQ(level.TextOf(SETTINGS + "/EffectsRow/SliderValue"), "50%");
    EXPECT_FALSE(level.IsOn(SETTINGS + "/MarkerRow/Toggle"));
    ASSERT_TRUE(level.Shown(SETTINGS + "/TiltRow")) << "on a phone";
    EXPECT_EQ(level.ValueOf(tilt), 40) << "the default full-tilt angle";
    EXPECT_EQ(level.TextOf(SETTINGS + "/TiltRow/SliderValue"), "40°");
    // The slider's value is the angle itself, but it falls from left to right: the right end gives
    // 15 degrees and the left end 90. A smaller full-tilt angle means that less tilting is needed.
    level.Drag(tilt, 0.5f, 1.0f);  // right is more sensitive: the smallest angle
    EXPECT_EQ(ControlsPrefs::TiltFullAngle(), 15);
    EXPECT_EQ(level.TextOf(SETTINGS + "/TiltRow/SliderValue"), "15°");
    level.Drag(tilt, 0.5f, 0.0f);
    EXPECT_EQ(ControlsPrefs::TiltFullAngle(), 90);
  }
  PreferencesStore disk(folder.Path());
  // The tilt slider was dragged twice, to 15 and then to 90, and the last one has to be what is
  // stored.
  EXPECT_EQ(disk.GetInt("FlightControls_TiltFullAngle"), 90);
}

TEST(SettingsScreenTest, FromThePausePanelBackLeadsToThePausePanel) {
  TempFolder folder;
  LevelStart level(folder);
  ASSERT_TRUE(level.Click("Canvas/MainMenu/PlayButton"));
  level.game.Seconds(4);  // the level has started: pausing is on
  ASSERT_TRUE(level.Click("Canvas/PauseButton"));
  ASSERT_TRUE(level.Shown("Canvas/PausePanel"));
  // Back must return to the panel that opened the settings. From the main menu that is the menu;
  // here it is the pause panel, so the settings have to remember where they were opened.
  EXPECT_TRUE(level.Click("Canvas/PausePanel/PauseSettingsButton"));
  EXPECT_TRUE(level.Shown(SETTINGS));
  // The swap to the settings finished while the time scale was 0, so the panels must not wait on
  // scaled time, or no panel could open during a pause.
  EXPECT_EQ(Time::TimeScale(), 0) << "still paused";
  EXPECT_TRUE(level.Click(SETTINGS + "/BackButton"));
  EXPECT_TRUE(level.Shown("Canvas/PausePanel"));
  EXPECT_FALSE(level.Shown(SETTINGS));
}

TEST(SettingsScreenTest, AWipeAsksFirstThenClearsEverythingAndTheLevelStartsAfresh) {
  TempFolder folder;
  LevelStart level(folder);
  // Closes the welcome first, so that seeing it again after the wipe can only come from a new
  // first start.
  level.Click("Canvas/MainMenu/StartPanel/WelcomeButton");
  level.Click(MORE);
  level.Click(SETTINGS + "/QualityRow/LowQuality");
  // This and the sphere count are set without going through the panels, to check that the wipe
  // also clears what the settings screen did not write.
  ControlsPrefs::SetIsMouseEnabled(true);
  level.store.SetInt("Sphere", 40);

  EXPECT_TRUE(level.Click(SETTINGS + "/WipeButton"));
  ASSERT_TRUE(level.Shown("Canvas/WipePanel"));
  // Keeping the data must leave both the screen and the stored values as they were, which the
  // count of 40 confirms before the real wipe.
  EXPECT_TRUE(level.Click("Canvas/WipePanel/KeepButton"));
  EXPECT_TRUE(level.Shown(SETTINGS)) << "keep goes back";
  EXPECT_EQ(level.store.GetInt("Sphere"), 40);

  level.Click(SETTINGS + "/WipeButton");
  EXPECT_TRUE(level.Click("Canvas/WipePanel/ConfirmWipeButton"));
  // The scene has the same name as before the wipe, so the visible welcome and menu are what show
  // that the level was started again.
  EXPECT_EQ(level.game.Scene().Name(), "Level1");
  EXPECT_TRUE(level.Shown("Canvas/MainMenu/StartPanel")) << "the welcome of a first start";
  EXPECT_TRUE(level.Shown("Canvas/MainMenu"));
  // The disk is read for the removed keys and ControlsPrefs for the running game, as a wipe of one
  // alone would leave the other with old choices.
  PreferencesStore disk(folder.Path());
  EXPECT_FALSE(disk.HasKey("Sphere"));
  EXPECT_FALSE(disk.HasKey("Quality"));
  EXPECT_FALSE(ControlsPrefs::IsMouseEnabled()) << "the defaults again";
}

TEST(SettingsScreenTest, TheControlsPanelShowsTheDesktopRowOrThePhoneRowAndStoresClicks) {
  TempFolder folder;
  const std::string desktop = CONTROLS + "/DesktopControls/";
  const std::string phone = CONTROLS + "/MobileControls/";
  {
    LevelStart level(folder);
    EXPECT_TRUE(level.Click("Canvas/MainMenu/ControlsButton"));
    EXPECT_TRUE(level.Shown(CONTROLS + "/DesktopControls"));
    EXPECT_FALSE(level.Shown(CONTROLS + "/MobileControls"));
    EXPECT_TRUE(level.IsOn(desktop + "ClassicControls")) << "a fresh install";
    EXPECT_TRUE(level.Click(desktop + "MouseControls"));
    // Mouse first and Casual after it: the group switches Mouse off again, so the run ends with
    // both roll and mouse stored as 0.
    EXPECT_TRUE(level.Click(desktop + "CasualControls"));
    EXPECT_TRUE(level.Click(desktop + "InversePitch"));
    EXPECT_FALSE(level.IsOn(desktop + "MouseControls"));
    EXPECT_TRUE(level.Shown(CONTROLS + "/Key0Words")) << "the keys stay below";
    EXPECT_TRUE(level.Click(CONTROLS + "/BackButton"));
    EXPECT_TRUE(level.Shown("Canvas/MainMenu"));
  }
  {
    LevelStart level(folder, RuntimePlatform::Android);
    level.Click("Canvas/MainMenu/ControlsButton");
    EXPECT_FALSE(level.Shown(CONTROLS + "/DesktopControls"));
    EXPECT_TRUE(level.Shown(CONTROLS + "/MobileControls"));
    // The desktop row is hidden on the phone, yet its toggles still take up the stored choices,
    // and IsOn can read them there.
    EXPECT_TRUE(level.IsOn(desktop + "CasualControls")) << "what the last start stored";
    // Set on the desktop and shown by the phone's toggle, because both rows use one stored pitch
    // choice.
    EXPECT_TRUE(level.IsOn(phone + "InversePitch"));
    EXPECT_TRUE(level.IsOn(phone + "TiltControls"));
    EXPECT_TRUE(level.Click(phone + "TouchControls"));
    EXPECT_FALSE(ControlsPrefs::IsTiltEnabled());
  }
  PreferencesStore disk(folder.Path());
  // Roll and mouse are 0 from Casual, pitch is 1 from the desktop click, and tilt is 0 because
  // Touch was picked on the phone; the second start kept the first one's three values.
  EXPECT_EQ(disk.GetInt("FlightControls_RollEnabled", -1), 0);
  EXPECT_EQ(disk.GetInt("FlightControls_MouseEnabled", -1), 0);
  EXPECT_EQ(disk.GetInt("FlightControls_TiltEnabled", -1), 0);
  EXPECT_EQ(disk.GetInt("FlightControls_InversePitch", -1), 1);
}

// As a player would: open the settings, pick Low quality, pick the mouse scheme in the
// controls panel and press Exit; the next run starts with those choices.
TEST(SettingsProgramTest, ChoicesOfOneRunAreWhatTheNextRunStartsWithAndExitQuits) {
  TempFolder folder;
  const std::string data = (folder.Path() / "data").string();
  // Each line gives the second at which its click happens. The gaps leave time for the menu to
  // take clicks at first and for each panel swap to finish before the next click.
  const auto script = folder.Write("settings.txt", R"(
4    click Canvas/MainMenu/SecondaryRow/MoreButton
5.5  click Canvas/SettingsPanel/QualityRow/LowQuality
6    click Canvas/SettingsPanel/BackButton
7.5  click Canvas/MainMenu/ControlsButton
9    click Canvas/ControlsPanel/DesktopControls/MouseControls
9.5  click Canvas/ControlsPanel/BackButton
11   click Canvas/MainMenu/SecondaryRow/ExitButton
)");
  // The limit of 30 seconds lies far beyond the last click at 11, so a run that ends before 11.1
  // was ended by Exit and not by the limit.
  ProgramRun run = RunPaperwing("--headless --scene Level1 --seconds 30 --events --script " +
                                    script.string() + " --data-dir " + data,
                                folder);
  ASSERT_EQ(run.status, 0);
  ASSERT_FALSE(run.out.empty());
  // The last log line (a click's sound may come after it in the same frame).
  nlohmann::json last;
  // Each line of output is a JSON object of its own, and those with a "msg" are log lines. Keeping
  // the latest of these passes over other events that may follow "Quit".
  for (const std::string& line : run.out) {
    nlohmann::json j = nlohmann::json::parse(line);
    if (j.contains("msg")) last = j;
  }
  EXPECT_EQ(last.value("msg", ""), "Quit") << run.out.back();
  EXPECT_LT(last["rt"].get<double>(), 11.1) << "the run ends with the click";
  nlohmann::json prefs;
  // The file is read directly as well as through a store, so the test also fixes the name of the
  // file in the data folder and the number written for Low.
  std::ifstream(folder.Path() / "data" / "prefs.json") >> prefs;
  EXPECT_EQ(prefs.dump().find("\"Quality\":1") != std::string::npos, true) << prefs.dump();
  PreferencesStore stored(folder.Path() / "data");
  EXPECT_EQ(stored.GetInt("Quality"), 1);
  EXPECT_EQ(stored.GetInt("FlightControls_MouseEnabled"), 1);
  // Roll is on together with the mouse, as the mouse toggle's handler turns both on.
  EXPECT_EQ(stored.GetInt("FlightControls_RollEnabled"), 1);

  ProgramRun next = RunPaperwing(
      "--headless --scene Level1 --seconds 1 --events --trace --data-dir " + data, folder);
  ASSERT_EQ(next.status, 0);
  const nlohmann::json trace = nlohmann::json::parse(next.out.back());
  // The stored choice 1 selects quality level 6, and the last line of the second run carries the
  // trace that shows it.
  EXPECT_EQ(trace["trace"]["quality"], 6) << next.out.back();
  // Read again after the second run, whose start writes the control choices back and must not
  // replace the mouse scheme with the default.
  PreferencesStore after(folder.Path() / "data");
  EXPECT_EQ(after.GetInt("FlightControls_MouseEnabled"), 1) << "still the mouse scheme";
}

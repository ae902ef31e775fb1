// The game in its real window (hidden; SDL's offscreen driver with no display): a click
// pushed as SDL mouse events on the menu's Play button starts the level, Escape and a
// pad's Start press the pause button, F12 saves the frame, and the game's screen
// settings scale the 3D view while the window keeps its size, and the aeroplane banks
// under a held key and under a pad's stick.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <string>

#include "flight/AeroplaneController.hpp"
#include "levelflow/PauseController.hpp"
#include "levelflow/StartLevelController.hpp"
#include "platform/app/SystemOrder.hpp"
#include "platform/app/WindowedRunner.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/Screen.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/PointerRouter.hpp"
#include "platform/ui/RectTransform.hpp"
#include "play/PauseShortcut.hpp"
#include "play/PlayShortcut.hpp"
#include "support/EventRecorder.hpp"
#include "support/TempFolder.hpp"
#include "support/TestGame.hpp"

using namespace pw;
using namespace pw::platform;
using core::SceneObject;
using levelflow::PauseController;
using levelflow::StartLevelController;
using pw::test::EventRecorder;
using pw::test::Services;
using pw::test::TempFolder;
using pw::test::TestGame;

namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 180;

class WindowedRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app::WindowSetup setup;
    setup.width = WIDTH;
    setup.height = HEIGHT;
    setup.hidden = true;
    setup.dataDir = folder.Path() / "data";
    setup.contentDir = PW_TEST_CONTENT_DIR;
    auto opened = runner.Open(setup);
    ASSERT_TRUE(opened.ok()) << opened.Error();
    game.engine.AddSystem(pauseShortcut, app::SystemOrder::PLAYERS);
    game.engine.AddSystem(playShortcut, app::SystemOrder::PLAYERS);
    ASSERT_TRUE(game.Load("Level1"));
    start = game.Scene().FindFirst<StartLevelController>();
    pause = game.Scene().FindFirst<PauseController>();
    ASSERT_NE(start, nullptr);
    ASSERT_NE(pause, nullptr);
  }

  /// Frames of the window on a virtual clock of 1/60 s.
  void Seconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) runner.Frame(1.0 / 60.0);
  }
  Uint32 WindowId() { return SDL_GetWindowID(runner.Window().Handle()); }

  /// A left click at a point of the drawable (pixels from the lower left), pushed as the
  /// system would send it: in window coordinates from the top left.
  void ClickAt(math::Vec2 drawable) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(runner.Window().Handle(), &w, &h);
    render::gl::DrawableSize d = runner.Window().Drawable();
    const float sx = static_cast<float>(w) / static_cast<float>(d.width);
    const float sy = static_cast<float>(h) / static_cast<float>(d.height);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.windowID = WindowId();
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = static_cast<int>(drawable.x * sx);
      e.button.y = static_cast<int>((static_cast<float>(d.height) - drawable.y) * sy);
      ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
  }
  /// A key going down (SDL_KEYDOWN) or up, as the system sends it.
  void KeyEvent(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = WindowId();
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  void PushKey(SDL_Keycode key) {
    KeyEvent(SDL_KEYDOWN, key);
    KeyEvent(SDL_KEYUP, key);
  }
  /// Plugs in one of SDL's virtual game controllers; nullptr when SDL refuses. The hidden
  /// window never has the focus, and SDL drops pad events then unless told otherwise.
  SDL_Joystick* PlugInPad() {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    _padIndex = SDL_JoystickAttachVirtualEx(&desc);
    if (_padIndex < 0) return nullptr;
    Seconds(0.05);
    return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(_padIndex));
  }
  void UnplugPad() {
    SDL_JoystickDetachVirtual(_padIndex);
    Seconds(0.05);
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, nullptr);
  }
  ui::Rect PlayRect() {
    SceneObject* play = game.Scene().Find("PlayButton");
    EXPECT_NE(play, nullptr);
    return play != nullptr ? play->GetComponent<ui::RectTransform>()->ScreenRect() : ui::Rect{};
  }
  /// Clicks the Play button's centre until the menu, once revealed, takes it.
  void PlayThroughTheWindow() {
    for (int tries = 0; tries < 24 && !start->levelStarted(); ++tries) {
      ClickAt(PlayRect().Center());
      Seconds(0.25);
    }
    ASSERT_TRUE(start->levelStarted());
  }

  TempFolder folder;
  TestGame game{Services::Platform};
  app::WindowedRunner runner{game.engine, game.Platform()};
  play::PauseShortcut pauseShortcut{game.engine};  // the game's, as a windowed run has it
  play::PlayShortcut playShortcut{game.engine};
  EventRecorder events;
  StartLevelController* start = nullptr;
  PauseController* pause = nullptr;

 private:
  int _padIndex = -1;
};

}  // namespace

TEST_F(WindowedRunnerTest, AClickOnPlayAtItsScreenPositionStartsTheLevel) {
  EXPECT_EQ(ui::Canvas::ScreenWidth(), runner.Window().Drawable().width);
  EXPECT_EQ(ui::Canvas::ScreenHeight(), runner.Window().Drawable().height);
  Seconds(3);  // the menu has revealed itself
  const ui::Rect play = PlayRect();
  ASSERT_GT(play.size.x, 0);
  // Below the button, mirrored about the middle of the screen: a click there is not Play.
  ClickAt({play.Center().x, static_cast<float>(HEIGHT) - play.Center().y});
  Seconds(0.25);
  EXPECT_FALSE(start->levelStarted()) << "a click off the button";
  EXPECT_EQ(events.Count("OnPlayEvent"), 0);

  PlayThroughTheWindow();
  EXPECT_EQ(events.Count("OnPlayEvent"), 1);
}

TEST_F(WindowedRunnerTest, EscapeAndAPadsStartPressThePauseButton) {
  PlayThroughTheWindow();
  Seconds(1);
  PushKey(SDLK_ESCAPE);
  Seconds(0.1);
  EXPECT_TRUE(pause->IsPaused());
  EXPECT_EQ(core::Time::TimeScale(), 0.0f);
  EXPECT_EQ(events.Count("OnPauseEvent"), 1);

  PushKey(SDLK_ESCAPE);  // the pause panel's resume button now
  Seconds(pause->WaitSeconds + 0.2);
  EXPECT_FALSE(pause->IsPaused());
  EXPECT_EQ(core::Time::TimeScale(), 1.0f);

  SDL_Joystick* stick = PlugInPad();
  ASSERT_NE(stick, nullptr) << SDL_GetError();
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
  Seconds(0.1);
  EXPECT_TRUE(pause->IsPaused());
  EXPECT_EQ(events.Count("OnPauseEvent"), 2);
  UnplugPad();
}

TEST_F(WindowedRunnerTest, EnterSpaceAndAPadsAPressPlayOnceShownAndOnceWhileHeld) {
  Seconds(1);
  PushKey(SDLK_RETURN);
  Seconds(0.1);
  EXPECT_EQ(events.Count("OnPlayEvent"), 0) << "the menu's Play takes no clicks yet";
  Seconds(2);
  KeyEvent(SDL_KEYDOWN, SDLK_RETURN);  // held down for a second
  Seconds(1);
  KeyEvent(SDL_KEYUP, SDLK_RETURN);
  Seconds(0.1);
  EXPECT_EQ(events.Count("OnPlayEvent"), 1) << "one press for a held key";
  EXPECT_TRUE(start->levelStarted());
  PushKey(SDLK_SPACE);  // Play takes no clicks once pressed: no second play
  Seconds(0.1);
  EXPECT_EQ(events.Count("OnPlayEvent"), 1);

  // Space, and a pad's A, on the reloaded level's menu (revealed again: Play at once).
  ASSERT_TRUE(game.engine.LoadSceneNow("Level1").ok());
  start = game.Scene().FindFirst<StartLevelController>();
  Seconds(0.5);
  PushKey(SDLK_SPACE);
  Seconds(0.1);
  EXPECT_EQ(events.Count("OnPlayEvent"), 2) << "a second reveal takes Play from its first second";
  ASSERT_TRUE(game.engine.LoadSceneNow("Level1").ok());
  Seconds(0.5);
  SDL_Joystick* stick = PlugInPad();
  ASSERT_NE(stick, nullptr) << SDL_GetError();
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  Seconds(0.1);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
  Seconds(0.1);
  EXPECT_EQ(events.Count("OnPlayEvent"), 3);
  UnplugPad();
}

TEST_F(WindowedRunnerTest, F12SavesTheFrameIntoTheDataFolder) {
  Seconds(0.5);
  PushKey(SDLK_F12);
  Seconds(1.0 / 60.0);
  const std::filesystem::path shots = folder.Path() / "data" / "screenshots";
  ASSERT_TRUE(std::filesystem::is_directory(shots));
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(shots)) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(name.rfind("paperwing-", 0), 0u) << name;
    EXPECT_EQ(name.size(), std::string("paperwing-20250101-120000.png").size()) << name;
    int w = 0;
    int h = 0;
    int channels = 0;
    ASSERT_EQ(stbi_info(entry.path().c_str(), &w, &h, &channels), 1) << name;
    EXPECT_EQ(w, runner.Window().Drawable().width);
    EXPECT_EQ(h, runner.Window().Drawable().height);
    files++;
  }
  EXPECT_EQ(files, 1);
  // "Screenshot saved", for a moment, from the frames after the saved one.
  Seconds(0.1);
  SceneObject* toast = game.Scene().Find("ScreenshotToast");
  ASSERT_NE(toast, nullptr);
  EXPECT_GT(toast->GetComponent<ui::CanvasGroup>()->Alpha(), 0.9f);
  Seconds(2.2);
  EXPECT_EQ(toast->GetComponent<ui::CanvasGroup>()->Alpha(), 0.0f);
}

TEST_F(WindowedRunnerTest,
       TheAskedResolutionScalesThe3DViewAResizeKeepsTheScaleAndTheSwitchSetsFullScreen) {
  Seconds(0.1);
  const render::gl::DrawableSize drawable = runner.Window().Drawable();
  EXPECT_EQ(render::Screen::Width(), drawable.width) << "the screen starts as the window";
  EXPECT_EQ(runner.Renderer().RenderSize().width, drawable.width);

  render::Screen::SetResolution(drawable.width / 2, drawable.height / 2, true);
  Seconds(0.1);
  EXPECT_EQ(runner.Renderer().RenderSize().width, drawable.width / 2);
  EXPECT_EQ(runner.Renderer().RenderSize().height, drawable.height / 2);
  EXPECT_EQ(runner.Renderer().ScreenSize().width, drawable.width) << "the window keeps its size";
  EXPECT_FALSE(runner.Window().IsFullscreen()) << "full screen stays the player's choice";
  EXPECT_EQ(ui::Canvas::ScreenWidth(), drawable.width) << "the canvas stays sharp";

  render::Screen::SetResolution(drawable.width * 3, drawable.height * 3, false);
  EXPECT_EQ(runner.Renderer().RenderSize().width, drawable.width) << "never above the window";

  render::Screen::SetResolution(drawable.width / 2, drawable.height / 2, false);
  SDL_SetWindowSize(runner.Window().Handle(), 400, 240);
  Seconds(0.1);
  const render::gl::DrawableSize resized = runner.Window().Drawable();
  ASSERT_NE(resized.width, drawable.width) << "the driver did not resize the window";
  EXPECT_EQ(ui::Canvas::ScreenWidth(), resized.width);
  EXPECT_EQ(ui::Canvas::ScreenHeight(), resized.height);
  EXPECT_EQ(runner.Renderer().RenderSize().width, resized.width / 2);
  EXPECT_EQ(render::Screen::Width(), resized.width / 2) << "the screen says what is drawn";
  EXPECT_EQ(render::Screen::NativeWidth(), resized.width) << "and the native size the drawable";
  EXPECT_EQ(render::Screen::NativeHeight(), resized.height);

  render::Screen::SetFullScreen(true);  // the settings' switch
  Seconds(0.1);
  EXPECT_TRUE(runner.Window().IsFullscreen());
  render::Screen::SetFullScreen(false);
  Seconds(0.1);
  EXPECT_FALSE(runner.Window().IsFullscreen());
}

TEST_F(WindowedRunnerTest, TheAeroplaneIsFlownWithTheKeyboardAndWithAPad) {
  auto* plane = game.Scene().FindFirst<flight::AeroplaneController>();
  ASSERT_NE(plane, nullptr);
  PlayThroughTheWindow();
  // The pilot takes over 5 s after Play and the aeroplane lifts off by itself.
  for (int i = 0; i < 60 && events.Count("OnTakeOffEvent") == 0; ++i) Seconds(0.5);
  ASSERT_EQ(events.Count("OnTakeOffEvent"), 1) << "airborne";
  Seconds(2);

  KeyEvent(SDL_KEYDOWN, SDLK_d);
  Seconds(1.0);
  EXPECT_GT(plane->RollInput(), 0.5f) << "D rolls right";
  const float keyRoll = plane->RollAngle();
  KeyEvent(SDL_KEYUP, SDLK_d);
  Seconds(1.5);

  SDL_Joystick* stick = PlugInPad();
  ASSERT_NE(stick, nullptr) << SDL_GetError();
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768);  // the stick left
  Seconds(1.0);
  EXPECT_LT(plane->RollInput(), -0.5f) << "the stick rolls left";
  const float padRoll = plane->RollAngle();
  UnplugPad();

  // Each bank is a real turn of the aeroplane, and the two go opposite ways.
  EXPECT_GT(std::abs(keyRoll), 0.2f) << keyRoll;
  EXPECT_GT(std::abs(padRoll), 0.2f) << padRoll;
  EXPECT_LT(keyRoll * padRoll, 0.0f) << keyRoll << " then " << padRoll;
}

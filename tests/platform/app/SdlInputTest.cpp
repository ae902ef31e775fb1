// The SDL back end of the devices, fed with events pushed onto SDL's queue as the system
// would deliver them: keys keep their state from the events, the mouse and fingers reach
// the device state and, through the UI's pointer step, the real menu's buttons, pads come
// and go (SDL's virtual joysticks), and window events reach the runner's listener. No
// window is needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Scene.hpp"
#include "platform/input/DeviceInput.hpp"
#include "platform/input/InputConfiguration.hpp"
#include "platform/input/VirtualInput.hpp"
#include "platform/input/sdl/SdlInput.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/PointerRouter.hpp"
#include "support/EventRecorder.hpp"
#include "support/TestGame.hpp"

using namespace pw::platform;
using input::DeviceInput;
using input::GamepadAxis;
using input::GamepadButton;
using input::TouchPhase;
using input::VirtualInput;
using input::sdl::SdlInput;
using input::sdl::WindowEvent;
using pw::test::Services;
using pw::test::TestGame;

namespace {

// Each test puts events on SDL's queue with the static helpers and then runs a frame, in which the
// game's input step reads them through the source added here. Nothing reaches the device state
// before that frame, so events pushed together are handled together, in the order they were
// pushed.
class SdlInputTest : public ::testing::Test {
 protected:
  SdlInputTest() {
    game.engine.SetScene(std::make_unique<core::Scene>("Devices", -1));
    game.Platform().Input().AddSource(sdl);
    sdl.SetWindowListener([this](WindowEvent e) { heard.push_back(e); });
  }
  // The game holds a reference to this source, and sdl, declared after game, is destroyed before
  // it. Taking the source out first, while both still exist, keeps the game from being left with
  // one that is gone.
  ~SdlInputTest() override { game.Platform().Input().RemoveSource(sdl); }

  // SDL copies the event into its queue, so the caller may change or drop its own. The push
  // returns 1 on success, 0 if a filter dropped the event and a negative number on error. A failed
  // assert leaves only this helper; the test is marked failed but runs on.
  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  // A repeat other than 0 marks the events the system sends while a key is held. The scancode is
  // looked up from the keycode, so both name the same key.
  static void Key(SDL_Keycode key, bool down, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.keysym.mod = mod;
    Push(e);
  }
  // SDL_Event is a union, and motion and button events place their coordinates in different
  // members, so the one that fits the type has to be filled. Buttons are always the left one, and
  // the relative motion stays 0.
  static void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    Push(e);
  }
  static void FocusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(e);
  }
  // SDL gives finger positions as shares of the surface, 0 to 1, and not as pixels. All fingers
  // share one touch device here, so only fingerId tells them apart.
  static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
  }
  void Frame() { game.Frames(1); }
  const DeviceInput& Device() const { return DeviceInput::Current(); }

  TestGame game{Services::Platform};
  SdlInput sdl;
  // The window events passed to the listener, in the order they came.
  std::vector<WindowEvent> heard;
};

}  // namespace

TEST_F(SdlInputTest, KeysKeepTheirStateFromTheEventsAcrossFrames) {
  Key(SDLK_w, true);
  Frame();
  EXPECT_TRUE(Device().GetKeyDown("W"));
  EXPECT_TRUE(Device().GetKey("w"));
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Pitch"), 1.0f) << "the bindings see the key";

  Key(SDLK_w, true, KMOD_NONE, 1);  // the system's key repeat
  Frame();
  // The second frame has no events at all, so the key is still down only because its state is kept
  // between frames.
  Frame();
  EXPECT_TRUE(Device().GetKey("W")) << "held with no new events";
  EXPECT_FALSE(Device().GetKeyDown("W"));

  // W's release and a whole press of Left Shift go into the same frame, to show that one frame can
  // carry changes of several keys.
  Key(SDLK_w, false);
  Key(SDLK_LSHIFT, true);
  Key(SDLK_LSHIFT, false);
  Frame();
  EXPECT_TRUE(Device().GetKeyUp("W"));
  EXPECT_FALSE(Device().GetKey("W"));
  EXPECT_TRUE(Device().GetKeyDown("Left Shift")) << "pressed and released within the frame";
  EXPECT_TRUE(Device().GetKeyUp("Left Shift"));
  // Both edges are reported for the frame, while the held state is what the last event left: up.
  EXPECT_FALSE(Device().GetKey("Left Shift"));
  Frame();
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Pitch"), 0.0f);
}

TEST_F(SdlInputTest, LosingTheFocusLetsGoOfEverythingHeld) {
  // A key, a finger and the left mouse button are all held when the focus goes, one of each kind
  // that has to be let go.
  Key(SDLK_a, true);
  Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  Push(click);
  Frame();
  ASSERT_TRUE(Device().GetKey("A"));
  ASSERT_TRUE(ui::PointerRouter::Main().IsPressed(SdlInput::MOUSE_POINTER_ID));

  SDL_Event blur{};
  blur.type = SDL_WINDOWEVENT;
  blur.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(blur);
  Key(SDLK_a, false);  // the system's own release after the focus went: not a second one
  Frame();
  // The key and the mouse button report an ordinary release, so code that waits for one is not
  // left waiting.
  EXPECT_TRUE(Device().GetKeyUp("A"));
  EXPECT_FALSE(Device().GetKey("A"));
  EXPECT_TRUE(Device().GetMouseButtonUp(0));
  // The finger stays in the list for the frame in which it ends, and its phase is Canceled, not
  // Ended, which tells the loss of focus from a real lift.
  ASSERT_EQ(Device().Touches().size(), 1u);
  EXPECT_EQ(Device().Touches()[0].phase, TouchPhase::Canceled);
  EXPECT_FALSE(ui::PointerRouter::Main().IsPressed(SdlInput::MOUSE_POINTER_ID));
  // The same event that lets go of the input is also passed on to the listener, and only once.
  EXPECT_EQ(heard, std::vector<WindowEvent>{WindowEvent::FocusLost});
}

TEST_F(SdlInputTest, WindowKeysAndEventsReachTheRunner) {
  struct Case {
    const char* what;
    SDL_Keycode key;
    Uint16 mod;
    std::vector<WindowEvent> heard;
  };
  // Enter needs either Alt key held to toggle fullscreen; alone it must give no window event.
  const std::vector<Case> cases = {
      {"F11", SDLK_F11, KMOD_NONE, {WindowEvent::ToggleFullscreen}},
      {"Alt+Enter", SDLK_RETURN, KMOD_LALT, {WindowEvent::ToggleFullscreen}},
      {"Alt+keypad Enter", SDLK_KP_ENTER, KMOD_RALT, {WindowEvent::ToggleFullscreen}},
      {"Enter alone", SDLK_RETURN, KMOD_NONE, {}},
      {"F12", SDLK_F12, KMOD_NONE, {WindowEvent::Screenshot}},
  };
  for (const Case& c : cases) {
    // All cases share one fixture, so what the case before left in the list has to go first.
    heard.clear();
    Key(c.key, true, c.mod);
    Key(c.key, true, c.mod, 1);  // held: a repeat does not toggle again
    Frame();
    Key(c.key, false, c.mod);
    Frame();
    // The whole list is compared, so an extra event from the repeat or from the release would fail
    // the case.
    EXPECT_EQ(heard, c.heard) << c.what;
  }
  heard.clear();
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  Push(e);
  // The same variable can be used again because the first push already took its copy.
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  Push(e);
  e = {};
  e.type = SDL_QUIT;
  Push(e);
  Frame();
  // Three events pushed in one frame are heard in the order they were pushed.
  EXPECT_EQ(heard, (std::vector<WindowEvent>{WindowEvent::Resized, WindowEvent::FocusGained,
                                             WindowEvent::Quit}));
}

TEST_F(SdlInputTest, TheMouseMovesClicksAndTurnsTheWheel) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 300;
  e.motion.y = 200;
  e.motion.xrel = 4;
  e.motion.yrel = 10;
  Push(e);
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_RIGHT;
  e.button.x = 300;
  e.button.y = 200;
  Push(e);
  e = {};
  e.type = SDL_MOUSEWHEEL;
  // Only the precise value is filled in, so the fraction can reach the device only from there.
  e.wheel.preciseY = 1.5f;
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  Push(e);
  e = {};
  e.type = SDL_MOUSEMOTION;  // a finger's copy as the mouse: the finger counts, not this
  e.motion.which = SDL_TOUCH_MOUSEID;
  e.motion.x = 5;
  e.motion.yrel = 500;
  Push(e);
  Frame();
  // Had the finger's copy been taken, the position would be (5, 0) and the vertical movement 510.
  EXPECT_EQ(Device().MousePosition(), (math::Vec2{300, 200}));
  EXPECT_EQ(Device().MouseDelta(), (math::Vec2{4, 10}));
  // The 10 pixels moved down become 0.5 on the axis.
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Mouse Y"), 10 * 0.05f) << "bindings.json's scale";
  EXPECT_TRUE(Device().GetMouseButtonDown(1)) << "SDL's right button is the game's 1";
  EXPECT_FLOAT_EQ(Device().WheelDelta().y, -1.5f) << "a flipped wheel turns the other way";
  EXPECT_FALSE(ui::PointerRouter::Main().IsPressed(SdlInput::MOUSE_POINTER_ID))
      << "only the left button presses the UI";
}

TEST_F(SdlInputTest, FingersBecomeTouchesInPixelsAndPointersOfTheirOwn) {
  // Without a window the source has no size to scale fingers by, so it is told one. The canvas
  // gets the same size, so that both agree on what a pixel is.
  sdl.SetSurfaceWithoutWindow(1000, 500);
  ui::Canvas::SetScreenSize(1000, 500);
  Finger(SDL_FINGERDOWN, 11, 0.25f, 0.5f);
  Finger(SDL_FINGERDOWN, 12, 0.75f, 0.1f);
  Frame();
  ASSERT_EQ(Device().Touches().size(), 2u);
  // Copied rather than referenced, because the list changes in the next frame while the ids and
  // the old position are still needed.
  const input::TouchPoint first = Device().Touches()[0];
  const input::TouchPoint second = Device().Touches()[1];
  // 0.25 of 1000 and 0.5 of 500 give (250, 250); the second finger's 0.75 and 0.1 give (750, 50).
  EXPECT_EQ(first.position, (math::Vec2{250, 250}));
  EXPECT_EQ(second.position, (math::Vec2{750, 50}));
  EXPECT_NE(first.id, second.id);
  EXPECT_NE(first.id, SdlInput::MOUSE_POINTER_ID);
  EXPECT_TRUE(ui::PointerRouter::Main().IsPressed(first.id));
  EXPECT_TRUE(ui::PointerRouter::Main().IsPressed(second.id));

  Finger(SDL_FINGERMOTION, 11, 0.3f, 0.5f);
  Finger(SDL_FINGERUP, 12, 0.75f, 0.1f);
  Frame();
  EXPECT_EQ(Device().FindTouch(first.id)->phase, TouchPhase::Moved);
  // From 0.25 to 0.3 of a width of 1000 is 50 pixels.
  EXPECT_EQ(Device().FindTouch(first.id)->delta, (math::Vec2{50, 0}));
  // A lifted finger can still be found in the frame it lifts, though the router no longer counts
  // it as pressed.
  EXPECT_EQ(Device().FindTouch(second.id)->phase, TouchPhase::Ended);
  EXPECT_FALSE(ui::PointerRouter::Main().IsPressed(second.id));

  // A new finger in the frame the last one lifted keeps an id of its own.
  Finger(SDL_FINGERUP, 11, 0.3f, 0.5f);
  Finger(SDL_FINGERDOWN, 13, 0.5f, 0.5f);
  Frame();
  // The two are finger 11, ending in this frame, and finger 13, which has just landed. Finger 12
  // ended a frame earlier and has left the list.
  ASSERT_EQ(Device().Touches().size(), 2u);
  EXPECT_NE(Device().Touches()[1].id, first.id);
  EXPECT_NE(Device().Touches()[1].id, second.id);
}

TEST_F(SdlInputTest, UnderTouchTheLeftButtonIsAFingerAndTheMouseFeedsNoMouseAxis) {
  // Under the mobile configuration the left mouse button has to act as a finger, so the checks
  // below look for a touch and for no mouse pointer.
  input::SetRunningInputConfiguration(input::InputConfiguration::Mobile);
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;  // hovering: no finger, no pointer, no "Mouse Y"
  e.motion.x = 100;
  e.motion.y = 100;
  e.motion.yrel = 40;
  Push(e);
  // The hover and the press reach the same frame, yet only the press may leave a trace in it.
  Mouse(SDL_MOUSEBUTTONDOWN, 300, 200);
  Frame();
  ASSERT_EQ(Device().Touches().size(), 1u);
  const input::TouchPoint finger = Device().Touches()[0];
  EXPECT_EQ(finger.position, (math::Vec2{300, 200}));
  EXPECT_NE(finger.id, SdlInput::MOUSE_POINTER_ID);
  EXPECT_EQ(VirtualInput::GetAxis("Mouse Y"), 0.0f);
  ASSERT_EQ(Device().PointerEvents().size(), 1u) << "one press: the finger's, not the mouse's";
  EXPECT_EQ(Device().PointerEvents()[0].id, finger.id);
  EXPECT_TRUE(ui::PointerRouter::Main().IsPressed(finger.id));
  EXPECT_FALSE(ui::PointerRouter::Main().IsPressed(SdlInput::MOUSE_POINTER_ID));

  Mouse(SDL_MOUSEMOTION, 340, 180);
  Frame();
  // The drag keeps the id the press was given, so the finger can be followed until it lifts.
  EXPECT_EQ(Device().FindTouch(finger.id)->phase, TouchPhase::Moved);
  EXPECT_EQ(Device().FindTouch(finger.id)->position, (math::Vec2{340, 180}));
  EXPECT_EQ(VirtualInput::GetAxis("Mouse Y"), 0.0f);

  Mouse(SDL_MOUSEBUTTONUP, 340, 180);
  Frame();
  EXPECT_EQ(Device().FindTouch(finger.id)->phase, TouchPhase::Ended);
  EXPECT_FALSE(ui::PointerRouter::Main().IsPressed(finger.id));

  Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  Frame();
  ASSERT_FALSE(Device().Touches().empty());
  // The newest touch is last in the list, so this is the press just made, whatever else is still
  // listed.
  const int next = Device().Touches().back().id;
  EXPECT_NE(next, finger.id) << "the next press is a finger of its own";
  FocusLost();  // lets it go, as it does a real finger
  Frame();
  // FindTouch returns a pointer, which is checked before the next line reads through it.
  ASSERT_NE(Device().FindTouch(next), nullptr);
  EXPECT_EQ(Device().FindTouch(next)->phase, TouchPhase::Canceled);
  EXPECT_FALSE(ui::PointerRouter::Main().IsPressed(next));
}

TEST_F(SdlInputTest, GamepadsArePluggedInReadAndUnplugged) {
  // A virtual joystick of the game controller type with every controller axis and button, so the
  // controller constants can be used as indexes below. SDL needs the version filled in to accept
  // the description.
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Test Pad";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();
  // SDL announces the new device through its queue, so the pad is connected only after a frame has
  // read that event.
  Frame();
  ASSERT_TRUE(Device().IsGamepadConnected(0));

  // SDL finds a joystick by its instance id only once it is open. The frame before this made the
  // source open it, so the order matters.
  SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  ASSERT_NE(stick, nullptr);
  // SDL's stick axes run from -32768 to 32767 with y growing downwards, so full forward is the
  // lowest value and has to come out as +1.
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed forward
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 16384);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  Frame();
  EXPECT_FLOAT_EQ(Device().GetGamepadAxis(0, GamepadAxis::LeftY), 1.0f) << "forward is +y";
  // 16384 is half of the range to within rounding, which is why this check allows a small
  // difference.
  EXPECT_NEAR(Device().GetGamepadAxis(0, GamepadAxis::LeftX), 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(Device().GetGamepadAxis(0, GamepadAxis::RightTrigger), 1.0f);
  EXPECT_TRUE(Device().GetGamepadButtonDown(0, GamepadButton::A));
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Pitch"), 1.0f);
  EXPECT_TRUE(VirtualInput::GetButton("Brakes")) << "the right trigger brakes";

  // Detaching takes the device index and not the instance id.
  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
  Frame();
  EXPECT_FALSE(Device().IsGamepadConnected(0));
  // The stick was held full forward when the pad went, so its last value must not stay on the
  // axis.
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Pitch"), 0.0f);
}

// Level1's Play button spans window pixels x 730 to 1190, y 520 to 660 from the top of
// the 1920x1080 screen (y 420 to 560 from the bottom): a pointer at y 590 from the top is
// on it, and one that reached the UI with y unflipped (or flipped twice) would miss it.
TEST_F(SdlInputTest, TheMouseAndFingersPressTheRealMenusPlayButtonInTheirOwnFrame) {
  // The events are kept as a function because they may be pushed only after the level has loaded
  // and its menu is up.
  struct Case {
    const char* what;
    std::function<void()> push;
    int plays;
  };
  // Finger positions are shares of the height, so pixel 590 has to be divided by 1080 to match the
  // mouse's cases.
  const float playY = 590.0f / 1080.0f;
  const std::vector<Case> cases = {
      {"a mouse click, down and up in one frame",
       [] {
         Mouse(SDL_MOUSEBUTTONDOWN, 960, 590);
         Mouse(SDL_MOUSEBUTTONUP, 960, 590);
       },
       1},
      {"a tap, down and up in one frame",
       [&] {
         Finger(SDL_FINGERDOWN, 1, 0.5f, playY);
         Finger(SDL_FINGERUP, 1, 0.5f, playY);
       },
       1},
      {"a mouse click where Play would be with y counted from the bottom",
       [] {
         // 1080 - 590 is 490 from the top, 30 pixels above the button's upper edge at 520, so the
         // click misses.
         Mouse(SDL_MOUSEBUTTONDOWN, 960, 1080 - 590);
         Mouse(SDL_MOUSEBUTTONUP, 960, 1080 - 590);
       },
       0},
      {"the mouse pressed on Play, then the focus goes before it is released",
       [] {
         Mouse(SDL_MOUSEBUTTONDOWN, 960, 590);
         // The loss of focus falls between press and release in the same frame. It ends the press
         // without a click, and the release that follows has no press left to finish.
         FocusLost();
         Mouse(SDL_MOUSEBUTTONUP, 960, 590);
       },
       0},
      {"a finger pressed on Play, then the focus goes before it lifts",
       [&] {
         Finger(SDL_FINGERDOWN, 1, 0.5f, playY);
         FocusLost();
         Finger(SDL_FINGERUP, 1, 0.5f, playY);
       },
       0},
      {"the mouse pressed off Play, dragged onto it and released there",
       [] {
         // The press starts at y 900, below the button. A click needs its press and its release on
         // the same control, so releasing on Play is not enough.
         Mouse(SDL_MOUSEBUTTONDOWN, 960, 900);
         Mouse(SDL_MOUSEMOTION, 960, 590);
         Mouse(SDL_MOUSEBUTTONUP, 960, 590);
       },
       0},
  };
  for (const Case& c : cases) {
    // The level is loaded anew for each case, since a case that plays leaves the menu behind.
    ASSERT_TRUE(game.Load("Level1")) << c.what;
    game.Seconds(2.5);  // the menu fades in before Play takes clicks
    // Made after the load and the wait, so it counts only events raised from the push on.
    pw::test::EventRecorder events;
    c.push();
    Frame();
    EXPECT_EQ(events.Count("OnPlayEvent"), c.plays) << c.what << ": in the frame it happened";
    // A second frame with no new input shows that the click is not handled twice and that none
    // comes late.
    Frame();
    EXPECT_EQ(events.Count("OnPlayEvent"), c.plays) << c.what << ": and not again";
    EXPECT_FALSE(ui::PointerRouter::Main().IsPressed(SdlInput::MOUSE_POINTER_ID)) << c.what;
  }
}

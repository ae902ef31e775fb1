// The player's devices on SDL: each frame, in the input system's poll, it empties SDL's
// event queue into the device state: keys (their held state kept from the events, since
// SDL's own keyboard state misses pushed events), the mouse (position, movement, buttons,
// wheel), fingers, game controllers (SdlGamepads) and an accelerometer where SDL has one.
// Fingers and the mouse's left button are also the frame's pointer events, which the UI
// routes right after the input step (ui::PointerInputSystem), so a click or a tap on a
// button presses it in the same frame. In the mobile input configuration (--touch) the
// mouse's left button is a finger instead (a touch and its pointer events, with a finger id
// of its own), and mouse movement feeds no mouse axis. Window events (close, resize, focus, F11,
// Alt+Enter, F12) go to the runner through a listener.
//
// Positions are the drawable's pixels (HiDPI windows have more pixels than screen
// coordinates), y down from the top. Main thread only; one per process.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/input/DeviceSource.hpp"
#include "platform/input/PointerEvent.hpp"
#include "platform/input/TouchPoint.hpp"
#include "platform/input/sdl/SdlGamepads.hpp"
#include "platform/input/sdl/WindowEvent.hpp"
#include "platform/math/Types.hpp"

namespace pw::platform::input::sdl {

class SdlInput : public DeviceSource {
 public:
  /// The pointer id of the mouse's left button; fingers are 0 and up, scripted play
  /// clicks with -1.
  static constexpr int MOUSE_POINTER_ID = input::MOUSE_POINTER_ID;

  /// Starts SDL's event, game controller and sensor parts (the accelerometer is never made
  /// a joystick, so tilting a phone cannot steer like a pad), adds the controller mappings
  /// of these gamecontrollerdb.txt files where they exist, and takes the pads plugged in.
  explicit SdlInput(const std::vector<std::filesystem::path>& mappingFiles = {});
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  /// Hears window events during Poll, at their place in the queue. Empty removes it.
  void SetWindowListener(std::function<void(WindowEvent)> listener);

  void Poll(DeviceInput& device) override;

  /// The pixels fingers are spread over when their event names no window (tests pushing
  /// events); 1920x1080 until set.
  void SetSurfaceWithoutWindow(int width, int height);

  /// Whether SDL found an accelerometer of the machine's own (phones; never on this
  /// desktop, where a pad's motion sensor may stand in).
  bool HasAccelerometer() const { return _accelerometer != nullptr; }

 private:
  struct HeldKey {
    SDL_Scancode scancode;
    std::string name;  // as it went down, so a layout change cannot strand it
  };
  struct FingerSlot {
    SDL_TouchID touch;
    SDL_FingerID finger;
    int id;
  };
  /// Where a window's positions go: screen coordinates times scale are drawable pixels.
  struct Surface {
    float scaleX = 1;
    float scaleY = 1;
    float width = 0;
    float height = 0;
  };

  void Handle(const SDL_Event& event, DeviceInput& device);
  void Key(const SDL_KeyboardEvent& key, DeviceInput& device);
  void Window(const SDL_WindowEvent& window, DeviceInput& device);
  void Finger(const SDL_TouchFingerEvent& finger, DeviceInput& device);
  /// The mouse's left button as a finger (the mobile configuration).
  void MouseFinger(DeviceInput& device, float x, float y, TouchPhase phase);
  /// Everything held is let go: the window lost the focus.
  void ReleaseAll(DeviceInput& device);
  void Tell(WindowEvent event);
  Surface SurfaceOf(Uint32 windowId) const;
  /// The game's id of a finger that is down, or -1.
  int FindFinger(SDL_TouchID touch, SDL_FingerID finger) const;

  SdlGamepads _gamepads;
  SDL_Sensor* _accelerometer = nullptr;
  std::function<void(WindowEvent)> _listener;
  Surface _surfaceWithoutWindow{1, 1, 1920, 1080};
  std::vector<HeldKey> _heldKeys;
  std::vector<FingerSlot> _fingers;
  /// Ids are never reused, so a finger that lifts and one that lands in the same frame
  /// stay apart.
  int _nextFingerId = 0;
  Uint32 _subsystems = 0;
};

}  // namespace pw::platform::input::sdl

// Game controllers through SDL's game controller API: any pad SDL has a mapping for (its
// own database, SDL_GAMECONTROLLERCONFIG, or a gamecontrollerdb.txt the game adds) gets
// one of the device state's gamepad slots while it is plugged in, and its sticks, triggers
// and buttons are written there as their events arrive. Pads come and go at any time.
// Where the machine has no accelerometer of its own, the first pad with a motion sensor
// is the device's accelerometer (tilt steering on a desktop).
// Main thread only; lives inside SdlInput.
#pragma once

#include <SDL.h>

#include <array>
#include <filesystem>

namespace pw::platform::input {
class DeviceInput;
}

namespace pw::platform::input::sdl {

class SdlGamepads {
 public:
  SdlGamepads() = default;
  ~SdlGamepads();
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  /// Adds the mappings of a gamecontrollerdb.txt file; a file that is not there is
  /// skipped, a bad one logs one line. Returns the number of mappings added.
  int AddMappings(const std::filesystem::path& file);
  /// Takes the pads SDL knows now (those a late mapping made into game controllers too).
  void OpenAttached(DeviceInput& device);

  /// Closes every pad and tells the device state they are gone (shut-down).
  void CloseAll(DeviceInput& device);

  /// Whether a pad's motion sensor may be the device's accelerometer (the machine has none
  /// of its own); on until set.
  void SetMotionAsTilt(bool on) { _motionAsTilt = on; }

  /// A controller event (added, removed, axis, button, sensor); false for any other event.
  bool Handle(const SDL_Event& event, DeviceInput& device);

  /// The slot of a pad by its joystick instance id, or -1.
  int SlotOf(SDL_JoystickID instance) const;

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID instance = -1;
    bool hasAccelerometer = false;  // its motion sensor is on
  };
  /// The slot of the pad whose motion sensor is the accelerometer, or -1.
  int TiltSlot() const;

  void Open(int deviceIndex, DeviceInput& device);
  void Close(SDL_JoystickID instance, DeviceInput& device);

  std::array<Pad, 4> _pads{};
  bool _fullLogged = false;
  bool _motionAsTilt = true;
};

}  // namespace pw::platform::input::sdl

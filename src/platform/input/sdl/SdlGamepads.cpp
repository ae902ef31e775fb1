// Opening, closing and reading SDL game controllers.
#include "platform/input/sdl/SdlGamepads.hpp"

#include <optional>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/input/DeviceInput.hpp"

namespace pw::platform::input::sdl {

using core::Log;

namespace {

// Keeps up to four SDL controllers in fixed slots and turns their events into device state, using
// a pad's array index as its gamepad number. Handle is the way in for events: added and removed
// events go to Open and Close, while axis, button and sensor events are matched to a slot by
// SlotOf and then written to the DeviceInput. A slot is free exactly when its controller pointer
// is null, and the lookups rely on that. Mapping files have to be added before OpenAttached, which
// takes only devices SDL already recognises as game controllers.
static_assert(DeviceInput::GAMEPAD_COUNT == 4, "SdlGamepads keeps one slot per device pad");

// An axis outside these six gives nullopt, and Handle then drops the event without writing to the
// device.
std::optional<GamepadAxis> AxisOf(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return GamepadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return GamepadAxis::RightTrigger;
    default:
      return std::nullopt;
  }
}

std::optional<GamepadButton> ButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return GamepadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START:
      return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return GamepadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return GamepadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return GamepadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return GamepadButton::DPadRight;
    default:
      return std::nullopt;  // paddles, touchpad, misc: nothing binds them
  }
}

/// SDL's -32768..32767 as the game's -1..1 (triggers 0..1), with y pushed forward up.
float AxisValue(GamepadAxis axis, Sint16 raw) {
  float value = static_cast<float>(raw) / 32767.0f;
  // SDL's y grows downward, so a stick pushed fully up reads -32767, which is -1 after the
  // division and 1 here.
  if (axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY) value = -value;
  return value;
}

}  // namespace

// Has no device state to update, so it only frees handles. After CloseAll every slot is empty and
// this does nothing, which matters because SdlInput shuts the SDL subsystems down before its
// members are destroyed.
SdlGamepads::~SdlGamepads() {
  for (Pad& pad : _pads) {
    if (pad.controller != nullptr) SDL_GameControllerClose(pad.controller);
  }
}

int SdlGamepads::AddMappings(const std::filesystem::path& file) {
  std::error_code ec;
  // The error_code overload keeps a failed file query from throwing; it counts as a missing file.
  if (!std::filesystem::is_regular_file(file, ec)) return 0;
  int added = SDL_GameControllerAddMappingsFromFile(file.string().c_str());
  if (added < 0) {
    Log::Warning(file.string() + ": not a game controller mapping file: " + SDL_GetError());
    return 0;
  }
  Log::Info(file.string() + ": " + std::to_string(added) + " game controller mappings");
  return added;
}

void SdlGamepads::CloseAll(DeviceInput& device) {
  // Close resets the slot being visited, but the array never changes size and the id is passed by
  // value, so the loop stays valid.
  for (const Pad& pad : _pads) {
    if (pad.controller != nullptr) Close(pad.instance, device);
  }
}

void SdlGamepads::OpenAttached(DeviceInput& device) {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_IsGameController(i)) Open(i, device);
  }
}

int SdlGamepads::SlotOf(SDL_JoystickID instance) const {
  for (std::size_t i = 0; i < _pads.size(); ++i) {
    // The null check comes first because an empty slot holds instance -1, which would otherwise
    // match a lookup for -1.
    if (_pads[i].controller != nullptr && _pads[i].instance == instance) return static_cast<int>(i);
  }
  return -1;
}

void SdlGamepads::Open(int deviceIndex, DeviceInput& device) {
  // Plugged in before start-up, a pad is both attached and announced: take it once.
  if (SlotOf(SDL_JoystickGetDeviceInstanceID(deviceIndex)) >= 0) return;
  int slot = -1;
  // The lowest free slot wins: with pads in 0 and 2, the next one becomes 1 and the others keep
  // their numbers.
  for (std::size_t i = 0; i < _pads.size() && slot < 0; ++i) {
    if (_pads[i].controller == nullptr) slot = static_cast<int>(i);
  }
  if (slot < 0) {
    // Logged once while the slots stay full; Close clears the flag, so filling them again can log
    // again.
    if (!_fullLogged) {
      Log::Info("a fifth gamepad is left alone: the game reads " + std::to_string(_pads.size()) +
                " at most");
      _fullLogged = true;
    }
    return;
  }
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) {
    Log::Warning(std::string("cannot open gamepad ") + std::to_string(deviceIndex) + ": " +
                 SDL_GetError());
    return;
  }
  Pad& pad = _pads[static_cast<std::size_t>(slot)];
  pad.controller = controller;
  // Device indices shift as pads come and go, so the instance id is kept: later events name the
  // pad by it.
  pad.instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  device.SetGamepadConnected(slot, true);
  const char* name = SDL_GameControllerName(controller);
  if (SDL_GameControllerHasSensor(controller, SDL_SENSOR_ACCEL) == SDL_TRUE) {
    // SDL sends no sensor updates until the sensor is enabled, so a pad whose sensor fails to
    // start is not a tilt candidate.
    pad.hasAccelerometer =
        SDL_GameControllerSetSensorEnabled(controller, SDL_SENSOR_ACCEL, SDL_TRUE) == 0;
  }
  Log::Info("gamepad " + std::to_string(slot) +
            " connected: " + (name != nullptr ? name : "unnamed") +
            (pad.hasAccelerometer ? " (with a motion sensor)" : ""));
}

// Worked out afresh on each call, so the role passes on by itself: with sensors in slots 1 and 3,
// closing 1 makes 3 the tilt pad.
int SdlGamepads::TiltSlot() const {
  if (!_motionAsTilt) return -1;
  for (std::size_t i = 0; i < _pads.size(); ++i) {
    if (_pads[i].controller != nullptr && _pads[i].hasAccelerometer) return static_cast<int>(i);
  }
  return -1;
}

void SdlGamepads::Close(SDL_JoystickID instance, DeviceInput& device) {
  int slot = SlotOf(instance);
  if (slot < 0) return;
  // The tilt pad going leaves the device lying still, which tilt reads as neutral.
  if (slot == TiltSlot()) device.SetAcceleration(DeviceInput::FLAT_FACE_UP);
  Pad& pad = _pads[static_cast<std::size_t>(slot)];
  SDL_GameControllerClose(pad.controller);
  // Frees the slot and forgets its sensor. TiltSlot has to be asked before this, or it could no
  // longer name the departing pad.
  pad = Pad{};
  device.SetGamepadConnected(slot, false);
  _fullLogged = false;
  Log::Info("gamepad " + std::to_string(slot) + " disconnected");
}

// Returns true even for controller events it drops, such as those of a pad without a slot, so
// SdlInput looks no further at them.
bool SdlGamepads::Handle(const SDL_Event& event, DeviceInput& device) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Open(event.cdevice.which, device);  // a device index here
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(event.cdevice.which, device);  // an instance id here
      return true;
    case SDL_CONTROLLERAXISMOTION: {
      int slot = SlotOf(event.caxis.which);
      std::optional<GamepadAxis> axis = AxisOf(event.caxis.axis);
      if (slot >= 0 && axis)
        device.SetGamepadAxis(slot, *axis, AxisValue(*axis, event.caxis.value));
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      int slot = SlotOf(event.cbutton.which);
      std::optional<GamepadButton> button = ButtonOf(event.cbutton.button);
      if (slot >= 0 && button) {
        device.GamepadButtonEvent(slot, *button, event.type == SDL_CONTROLLERBUTTONDOWN);
      }
      return true;
    }
    case SDL_CONTROLLERSENSORUPDATE: {
      const SDL_ControllerSensorEvent& e = event.csensor;
      // The >= 0 test matters because an unknown pad and an absent tilt pad both give -1 and would
      // compare equal. A y reading of 9.80665 is stored as -1.
      if (e.sensor == SDL_SENSOR_ACCEL && SlotOf(e.which) >= 0 && SlotOf(e.which) == TiltSlot()) {
        // As a phone's: m/s² of the force holding the pad up; the game reads gravity in g.
        device.SetAcceleration(math::Vec3{-e.data[0], -e.data[1], -e.data[2]} /
                               SDL_STANDARD_GRAVITY);
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace pw::platform::input::sdl

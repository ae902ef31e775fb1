// SDL's event queue into the device state and the runner.
#include "platform/input/sdl/SdlInput.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/input/DeviceInput.hpp"
#include "platform/input/InputConfiguration.hpp"

namespace pw::platform::input::sdl {

using core::Log;

namespace {

/// SDL numbers mouse buttons 1 left, 2 middle, 3 right, 4 and 5 the sides; the device
/// state 0 left, 1 right, 2 middle, 3 and 4.
int MouseButtonOf(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    case SDL_BUTTON_X1:
      return 3;
    case SDL_BUTTON_X2:
      return 4;
    default:
      return -1;
  }
}

}  // namespace

SdlInput::SdlInput(const std::vector<std::filesystem::path>& mappingFiles) {
  // Read when the joystick part starts: an accelerometer left as a joystick would show up
  // as a pad and steer the aeroplane whenever the phone tilts.
  SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
  const Uint32 wanted = SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR;
  if (SDL_InitSubSystem(wanted) == 0) {
    _subsystems = wanted;
  } else {
    Log::Warning(std::string("gamepads and tilt are off: SDL cannot start them: ") +
                 SDL_GetError());
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) _subsystems = SDL_INIT_EVENTS;
  }
  // The machine's own accelerometer first: a pad's motion sensor stands in only without one.
  if ((_subsystems & SDL_INIT_SENSOR) != 0) {
    for (int i = 0; i < SDL_NumSensors() && _accelerometer == nullptr; ++i) {
      if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
      _accelerometer = SDL_SensorOpen(i);
      if (_accelerometer != nullptr) {
        const char* name = SDL_SensorGetName(_accelerometer);
        Log::Info(std::string("accelerometer: ") + (name != nullptr ? name : "unnamed"));
      }
    }
  }
  _gamepads.SetMotionAsTilt(_accelerometer == nullptr);
  if ((_subsystems & SDL_INIT_GAMECONTROLLER) != 0) {
    for (const std::filesystem::path& file : mappingFiles) _gamepads.AddMappings(file);
    _gamepads.OpenAttached(DeviceInput::Current());
  }
}

SdlInput::~SdlInput() {
  _gamepads.CloseAll(DeviceInput::Current());
  if (_accelerometer != nullptr) SDL_SensorClose(_accelerometer);
  if (_subsystems != 0) SDL_QuitSubSystem(_subsystems);
}

void SdlInput::SetWindowListener(std::function<void(WindowEvent)> listener) {
  _listener = std::move(listener);
}

void SdlInput::Tell(WindowEvent event) {
  if (_listener) _listener(event);
}

void SdlInput::Poll(DeviceInput& device) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) Handle(event, device);
}

void SdlInput::SetSurfaceWithoutWindow(int width, int height) {
  _surfaceWithoutWindow = {1, 1, static_cast<float>(width), static_cast<float>(height)};
}

SdlInput::Surface SdlInput::SurfaceOf(Uint32 windowId) const {
  Surface s;
  SDL_Window* window = windowId != 0 ? SDL_GetWindowFromID(windowId) : nullptr;
  int w = 0;
  int h = 0;
  int dw = 0;
  int dh = 0;
  if (window != nullptr) {
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
  }
  if (w <= 0 || h <= 0 || dw <= 0 || dh <= 0) {
    return _surfaceWithoutWindow;  // a test feeding events
  }
  s.scaleX = static_cast<float>(dw) / static_cast<float>(w);
  s.scaleY = static_cast<float>(dh) / static_cast<float>(h);
  s.width = static_cast<float>(dw);
  s.height = static_cast<float>(dh);
  return s;
}

void SdlInput::Handle(const SDL_Event& event, DeviceInput& device) {
  if (_gamepads.Handle(event, device)) return;
  switch (event.type) {
    case SDL_QUIT:
      Tell(WindowEvent::Quit);
      break;
    case SDL_WINDOWEVENT:
      Window(event.window, device);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      Key(event.key, device);
      break;
    case SDL_MOUSEMOTION: {
      const SDL_MouseMotionEvent& m = event.motion;
      if (m.which == SDL_TOUCH_MOUSEID) break;  // a finger, which comes as a finger too
      Surface s = SurfaceOf(m.windowID);
      float x = static_cast<float>(m.x) * s.scaleX;
      float y = static_cast<float>(m.y) * s.scaleY;
      if (IsMobileInput()) {
        // The mouse is a finger: its movement steers nothing by itself ("Mouse Y").
        device.MouseMove(x, y, 0.0f, 0.0f);
        MouseFinger(device, x, y, TouchPhase::Moved);
        break;
      }
      device.MouseMove(x, y, static_cast<float>(m.xrel) * s.scaleX,
                       static_cast<float>(m.yrel) * s.scaleY);
      device.Pointer(MOUSE_POINTER_ID, PointerPhase::Move, x, y);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& b = event.button;
      if (b.which == SDL_TOUCH_MOUSEID) break;
      Surface s = SurfaceOf(b.windowID);
      float x = static_cast<float>(b.x) * s.scaleX;
      float y = static_cast<float>(b.y) * s.scaleY;
      bool down = event.type == SDL_MOUSEBUTTONDOWN;
      const bool asFinger = IsMobileInput();
      math::Vec2 at = device.MousePosition();
      device.MouseMove(x, y, asFinger ? 0.0f : x - at.x, asFinger ? 0.0f : y - at.y);
      int button = MouseButtonOf(b.button);
      if (button >= 0) device.MouseButtonEvent(button, down);
      if (button == 0 && asFinger) {
        // A finger of its own instead of the mouse's pointer: both would press twice.
        MouseFinger(device, x, y, down ? TouchPhase::Began : TouchPhase::Ended);
      } else if (button == 0) {
        device.Pointer(MOUSE_POINTER_ID, down ? PointerPhase::Down : PointerPhase::Up, x, y);
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      const SDL_MouseWheelEvent& w = event.wheel;
      if (w.which == SDL_TOUCH_MOUSEID) break;
      float flip = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      device.MouseWheel(w.preciseX * flip, w.preciseY * flip);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      Finger(event.tfinger, device);
      break;
    case SDL_SENSORUPDATE:
      if (_accelerometer != nullptr &&
          event.sensor.which == SDL_SensorGetInstanceID(_accelerometer)) {
        // SDL gives m/s² of the force holding the device up (+y when upright); the game
        // reads gravity's pull in g, so upright is (0, -1, 0).
        const float* d = event.sensor.data;
        device.SetAcceleration(math::Vec3{-d[0], -d[1], -d[2]} / SDL_STANDARD_GRAVITY);
      }
      break;
    default:
      break;
  }
}

void SdlInput::Window(const SDL_WindowEvent& window, DeviceInput& device) {
  switch (window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      Tell(WindowEvent::Resized);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      Tell(WindowEvent::FocusGained);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      ReleaseAll(device);
      Tell(WindowEvent::FocusLost);
      break;
    default:
      break;
  }
}

void SdlInput::Key(const SDL_KeyboardEvent& key, DeviceInput& device) {
  const SDL_Scancode scancode = key.keysym.scancode;
  const std::string name = SDL_GetKeyName(key.keysym.sym);
  // Keys pushed by tests may leave the scancode unknown: then the name tells them apart.
  auto held = std::find_if(_heldKeys.begin(), _heldKeys.end(), [&](const HeldKey& h) {
    return h.scancode == scancode && (scancode != SDL_SCANCODE_UNKNOWN || h.name == name);
  });
  if (key.type == SDL_KEYUP) {
    if (held == _heldKeys.end()) return;  // went down while another window had the focus
    device.KeyEvent(held->name, false);
    _heldKeys.erase(held);
    return;
  }
  if (key.repeat != 0 || held != _heldKeys.end() || name.empty()) return;
  _heldKeys.push_back({scancode, name});
  device.KeyEvent(name, true);
  const SDL_Keycode sym = key.keysym.sym;
  if (sym == SDLK_F11 ||
      ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0)) {
    Tell(WindowEvent::ToggleFullscreen);
  } else if (sym == SDLK_F12) {
    Tell(WindowEvent::Screenshot);
  }
}

int SdlInput::FindFinger(SDL_TouchID touch, SDL_FingerID finger) const {
  for (const FingerSlot& f : _fingers) {
    if (f.touch == touch && f.finger == finger) return f.id;
  }
  return -1;
}

void SdlInput::Finger(const SDL_TouchFingerEvent& finger, DeviceInput& device) {
  if (finger.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse, which comes as the mouse
  Surface s = SurfaceOf(finger.windowID);
  float x = finger.x * s.width;
  float y = finger.y * s.height;
  int id = FindFinger(finger.touchId, finger.fingerId);
  if (finger.type == SDL_FINGERDOWN) {
    if (id >= 0) return;
    id = _nextFingerId++;
    _fingers.push_back({finger.touchId, finger.fingerId, id});
    device.Touch(id, x, y, TouchPhase::Began);
    return;
  }
  if (id < 0) return;  // touched down before the game was looking
  if (finger.type == SDL_FINGERMOTION) {
    device.Touch(id, x, y, TouchPhase::Moved);
    return;
  }
  device.Touch(id, x, y, TouchPhase::Ended);
  std::erase_if(_fingers, [id](const FingerSlot& f) { return f.id == id; });
}

void SdlInput::MouseFinger(DeviceInput& device, float x, float y, TouchPhase phase) {
  int id = FindFinger(SDL_MOUSE_TOUCHID, 0);
  if (phase == TouchPhase::Began) {
    if (id >= 0) return;
    id = _nextFingerId++;
    _fingers.push_back({SDL_MOUSE_TOUCHID, 0, id});
    device.Touch(id, x, y, TouchPhase::Began);
    return;
  }
  if (id < 0) return;  // moving with the button up, or pressed before the game looked
  device.Touch(id, x, y, phase);
  if (phase == TouchPhase::Ended) {
    std::erase_if(_fingers, [id](const FingerSlot& f) { return f.id == id; });
  }
}

void SdlInput::ReleaseAll(DeviceInput& device) {
  for (const HeldKey& key : _heldKeys) device.KeyEvent(key.name, false);
  _heldKeys.clear();
  for (int b = 0; b < DeviceInput::MOUSE_BUTTON_COUNT; ++b) device.MouseButtonEvent(b, false);
  // Every pointer first, in the order they went down; the fingers' own cancels after it
  // find nothing left to let go.
  device.CancelPointers();
  for (const FingerSlot& f : _fingers) {
    if (const TouchPoint* t = device.FindTouch(f.id)) {
      device.Touch(f.id, t->position.x, t->position.y, TouchPhase::Canceled);
    }
  }
  _fingers.clear();
}

}  // namespace pw::platform::input::sdl

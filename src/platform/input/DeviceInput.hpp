// The state of the player's devices for the current frame: keys, the mouse, touches, the
// frame's pointer events, the accelerometer and gamepads. It is plain data. At the start of each
// frame the input system calls BeginFrame and then the device sources (the windowed back end, a
// script) write what happened since the last frame; from then on, for the rest of the frame, the
// game reads it. Main thread only.
//
// Units and directions: screen positions and movements in pixels with the origin at the
// top left and +y down; mouse wheel in notches, +y turned away from the player.
// Acceleration in g, in the device's frame: +x to the right of the screen, +y to its top,
// +z out of the screen towards the player. Gravity pulls along -z when the device lies
// flat face up, so it then reads (0, 0, -1); held upright it reads (0, -1, 0). That flat
// reading is also what a device without an accelerometer reports.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/ButtonState.hpp"
#include "platform/input/Gamepad.hpp"
#include "platform/input/InputEvent.hpp"
#include "platform/input/PointerEvent.hpp"
#include "platform/input/TouchPoint.hpp"
#include "platform/math/Types.hpp"

namespace pw::platform::input {

class DeviceInput {
 public:
  /// 0 left, 1 right, 2 middle, 3 and 4 the side buttons.
  static constexpr int MOUSE_BUTTON_COUNT = 5;
  static constexpr int GAMEPAD_COUNT = 4;
  static constexpr math::Vec3 FLAT_FACE_UP{0.0f, 0.0f, -1.0f};

  /// The devices of the running engine (kept in the process state, so each engine starts
  /// with no keys, no fingers and no pads).
  static DeviceInput& Current();

  // Reading: any moment of the frame after the input system's BeforeFrame. Key names as
  // in KeyNames.hpp; a key that pressed and released within one frame went down and went
  // up in that frame and is not held.

  bool GetKey(std::string_view key) const;
  bool GetKeyDown(std::string_view key) const;
  bool GetKeyUp(std::string_view key) const;

  math::Vec2 MousePosition() const { return _mousePosition; }
  /// Movement of the mouse this frame.
  math::Vec2 MouseDelta() const { return _mouseDelta; }
  /// Wheel turned this frame.
  math::Vec2 WheelDelta() const { return _wheelDelta; }
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;

  /// Fingers of this frame, in the order they touched down. A finger that touched down
  /// and lifted within one frame is Began in that frame and Ended in the next.
  const std::vector<TouchPoint>& Touches() const { return _touches; }
  /// The finger with this id, or nullptr.
  const TouchPoint* FindTouch(int id) const;
  /// The frame's pointer events (fingers, the mouse's left button, cancels), in the order
  /// the sources wrote them; the UI routes them right after the input step.
  const std::vector<PointerEvent>& PointerEvents() const { return _pointerEvents; }

  math::Vec3 Acceleration() const { return _acceleration; }
  /// Whether a source has written an acceleration (a phone's accelerometer, a pad's motion
  /// sensor, a script's tilt). Without one the device reads lying flat, which tilt input
  /// must read as neutral.
  bool HasAccelerometer() const { return _hasAccelerometer; }

  /// A gamepad that is not connected reads 0 and no buttons.
  bool IsGamepadConnected(int pad) const;
  float GetGamepadAxis(int pad, GamepadAxis axis) const;
  bool GetGamepadButton(int pad, GamepadButton button) const;
  bool GetGamepadButtonDown(int pad, GamepadButton button) const;
  bool GetGamepadButtonUp(int pad, GamepadButton button) const;

  // Writing: device sources, in the frame's first step, after BeginFrame. A call with a
  // value out of range (a bad button or pad number, a position that is not a number)
  // logs one line and changes nothing.

  /// The start of a frame: what went down or up last frame is now held or released,
  /// movements go back to 0, fingers that ended are gone and the others are Stationary.
  void BeginFrame();
  /// A key went down (repeats while held change nothing) or up.
  void KeyEvent(std::string_view key, bool down);
  /// The mouse is now at (x, y), having moved by (dx, dy); movements add up over a frame.
  void MouseMove(float x, float y, float dx, float dy);
  void MouseButtonEvent(int button, bool down);
  void MouseWheel(float dx, float dy);
  /// A finger touched down (Began), moved (Moved, or Stationary for a report without a
  /// phase change) or lifted (Ended, Canceled) at (x, y). A finger must begin before it
  /// moves or ends, and cannot begin again before it ends. Each call is also the frame's
  /// next pointer event (down, move, up, cancel), even one the touches refuse: the UI
  /// keeps its own presses.
  void Touch(int id, float x, float y, TouchPhase phase);
  /// A pointer that is not a finger (the mouse's left button) went down, moved, went up or
  /// was cancelled at (x, y): the frame's next pointer event. Touches are not changed.
  void Pointer(int id, PointerPhase phase, float x, float y);
  /// Every pointer that is down is let go without a click (the window lost the focus).
  void CancelPointers();
  /// The accelerometer reads g; from then on the device has one.
  void SetAcceleration(const math::Vec3& g);
  /// Disconnecting releases the pad's buttons and zeroes its axes.
  void SetGamepadConnected(int pad, bool connected);
  /// Sticks are clamped to -1..1 and triggers to 0..1 (directions in Gamepad.hpp).
  void SetGamepadAxis(int pad, GamepadAxis axis, float value);
  void GamepadButtonEvent(int pad, GamepadButton button, bool down);

  /// Back to no keys, no fingers, no pads, the mouse at (0, 0) and lying flat (tests).
  void Reset();

  /// Makes the write an event describes, as if its source had called it.
  void Apply(const InputEvent& event);
  /// Hears every write from now on, as it is made and before it is checked (a recording
  /// of the run); an empty function stops. One at a time.
  void SetTap(std::function<void(const InputEvent&)> tap) { _tap = std::move(tap); }

 private:
  struct Key {
    std::string name;
    ButtonState state;
  };
  struct Pad {
    bool connected = false;
    std::array<float, GAMEPAD_AXIS_COUNT> axes{};
    std::array<ButtonState, GAMEPAD_BUTTON_COUNT> buttons{};
  };
  /// A finger that began this frame and ended in it too: it ends next frame.
  struct PendingEnd {
    int id;
    TouchPhase phase;
  };

  const Key* FindKey(std::string_view key) const;
  const ButtonState* MouseButtonAt(int button) const;
  const Pad* PadAt(int pad) const;
  const ButtonState* PadButton(int pad, GamepadButton button) const;
  TouchPoint* FindTouchToChange(int id);
  bool IsEnding(int id) const;

  std::vector<Key> _keys;  // only keys that are held, or went down or up this frame
  math::Vec2 _mousePosition{0.0f, 0.0f};
  math::Vec2 _mouseDelta{0.0f, 0.0f};
  math::Vec2 _wheelDelta{0.0f, 0.0f};
  std::array<ButtonState, MOUSE_BUTTON_COUNT> _mouseButtons{};
  std::vector<TouchPoint> _touches;
  std::vector<PendingEnd> _pendingEnds;
  std::vector<PointerEvent> _pointerEvents;  // this frame's
  math::Vec3 _acceleration = FLAT_FACE_UP;
  bool _hasAccelerometer = false;
  std::array<Pad, GAMEPAD_COUNT> _pads{};
  std::function<void(const InputEvent&)> _tap;
};

}  // namespace pw::platform::input

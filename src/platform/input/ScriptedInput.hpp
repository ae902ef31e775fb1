// Scripted device input, for tests and scripted play: a list of device actions, each at
// a moment of real time since start-up (seconds), played into the device state as the
// frames reach them. An action is applied in the first frame whose real time has reached
// its moment, in the frame's first step, before the virtual input layer is updated;
// actions due in the same frame apply in the order of their moments, and in the order
// they were added for equal moments (so a key down and up in one frame is a press
// released within that frame). Main thread only.
#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "platform/input/DeviceSource.hpp"
#include "platform/input/Gamepad.hpp"
#include "platform/math/Types.hpp"

namespace pw::platform::input {

class ScriptedInput : public DeviceSource {
 public:
  struct KeyDown {
    std::string key;
  };
  struct KeyUp {
    std::string key;
  };
  /// The mouse moves to (x, y), screen pixels; the movement is from where it was.
  struct MouseMove {
    float x = 0;
    float y = 0;
  };
  /// 0 left, 1 right, 2 middle.
  struct MouseButton {
    int button = 0;
    bool down = true;
  };
  /// A finger touches down at (x, y), screen pixels.
  struct PointerDown {
    int id = 0;
    float x = 0;
    float y = 0;
  };
  struct PointerMove {
    int id = 0;
    float x = 0;
    float y = 0;
  };
  /// The finger lifts where it is.
  struct PointerUp {
    int id = 0;
  };
  /// The accelerometer reads this, in g (directions in DeviceInput.hpp).
  struct Tilt {
    math::Vec3 g = {0.0f, 0.0f, -1.0f};
  };
  /// Connects the pad if it is not, then sets the axis.
  struct SetGamepadAxis {
    int pad = 0;
    GamepadAxis axis = GamepadAxis::LeftX;
    float value = 0;
  };
  /// Connects the pad if it is not, then presses or releases the button.
  struct SetGamepadButton {
    int pad = 0;
    GamepadButton button = GamepadButton::A;
    bool down = true;
  };
  using Action = std::variant<KeyDown, KeyUp, MouseMove, MouseButton, PointerDown, PointerMove,
                              PointerUp, Tilt, SetGamepadAxis, SetGamepadButton>;

  /// Adds an action at realTime seconds since start-up; one whose moment has passed
  /// applies in the next frame. A moment that is negative or not a number logs one line
  /// and the action is left out.
  void Add(double realTime, Action action);
  /// Applies the actions due by the frame's real time (Time::RealTimeExact()).
  void Poll(DeviceInput& device) override;
  /// Applies the actions due by realTime.
  void ApplyUntil(double realTime, DeviceInput& device);

  /// Actions not applied yet.
  std::size_t PendingCount() const { return _actions.size() - _next; }
  bool Finished() const { return PendingCount() == 0; }
  void Clear();

 private:
  struct Timed {
    double realTime;
    Action action;
  };
  static void Apply(const Action& action, DeviceInput& device);

  std::vector<Timed> _actions;  // sorted by moment; equal moments in the order added
  std::size_t _next = 0;        // the first action not applied yet
};

}  // namespace pw::platform::input

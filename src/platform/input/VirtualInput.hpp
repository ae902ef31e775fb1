// The virtual input layer: the named axes ("Roll", "Pitch", "Yaw", "Mouse Y") and named
// buttons ("Brakes") that the game reads, whatever device the player uses. Bindings feed
// them from the keyboard, the mouse and gamepads (InputBindings.hpp); on-screen controls
// (a touch stick, tilt) feed them through virtual axes and buttons they register.
//
// The layer is updated once per frame, in the frame's first step (InputSystem), and holds
// still for the rest of the frame: every read in the frame's physics steps and per-frame
// calls gives the same values, and a button went down in exactly one frame. A value an
// on-screen control sets is seen from the next update on. The layer lives in the process
// state: each engine starts with no values and nothing registered.
//
// An axis reads the fed value of largest magnitude (keyboard 0 and touch stick 0.4 read
// 0.4; on a tie the earlier binding wins, then the virtual axis), clamped to -1..1 except
// for mouse movement. An axis nothing feeds reads 0; a button nothing feeds is not held.
// Axis and button names are case-sensitive. Main thread only.
#pragma once

#include <string_view>

namespace pw::platform::input {

class DeviceInput;
class InputBindings;

class VirtualInput {
 public:
  // Reading: any moment of the frame after the update.

  static float GetAxis(std::string_view name);
  /// Held this frame.
  static bool GetButton(std::string_view name);
  /// Went down this frame (also a press released again within the frame).
  static bool GetButtonDown(std::string_view name);
  /// Went up this frame.
  static bool GetButtonUp(std::string_view name);

  // On-screen controls: register when they come into play (enable), set while they are
  // used, unregister when they leave (disable). Registering a name that is registered,
  // or setting or unregistering one that is not, logs one line and changes nothing.

  /// Registers a virtual axis at 0; it feeds the axis of that name, next to its bindings.
  static bool RegisterVirtualAxis(std::string_view name);
  static void UnregisterVirtualAxis(std::string_view name);
  static bool IsVirtualAxisRegistered(std::string_view name);
  /// Clamped to -1..1; a value that is not a number logs one line and is ignored.
  static void SetVirtualAxis(std::string_view name, float value);

  /// Registers a virtual button, not held.
  static bool RegisterVirtualButton(std::string_view name);
  static void UnregisterVirtualButton(std::string_view name);
  static bool IsVirtualButtonRegistered(std::string_view name);
  /// Pressed (true) or released (false). A press and a release before the next update
  /// still make the button go down and up in that frame.
  static void SetVirtualButton(std::string_view name, bool held);

  /// The frame's update, from the bindings on the devices' state and from the virtual
  /// axes and buttons (InputSystem, once per frame).
  static void Update(const InputBindings& bindings, const DeviceInput& device);
};

}  // namespace pw::platform::input

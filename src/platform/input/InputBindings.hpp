// The bindings of the game's named axes and buttons to the devices, read at start-up
// from content/input/bindings.json:
//
//   {"bindings": [
//     {"axis": "Roll", "keys": {"negative": ["A", "Left"], "positive": ["D", "Right"]}},
//     {"axis": "Mouse Y", "mouse": "y", "scale": 0.05},
//     {"axis": "Roll", "gamepadAxis": "Left X", "deadZone": 0.15},
//     {"axis": "Yaw", "gamepadButtons": {"negative": ["Left Shoulder"],
//                                        "positive": ["Right Shoulder"]}},
//     {"button": "Brakes", "keys": ["Space"]},
//     {"button": "Brakes", "gamepadAxis": "Right Trigger", "threshold": 0.5}
//   ]}
//
// Each entry feeds one axis ("axis": NAME) or one button ("button": NAME) from exactly
// one source, named by its key:
//   "keys"            an axis: {"negative": [KEY, ...], "positive": [KEY, ...]} (either
//                     list may be left out); -1 or +1 while a key of that side is held,
//                     0 with none or both, no easing in or out. A button: [KEY, ...],
//                     held while any of them is. KEY is SDL's key name (KeyNames.hpp).
//   "gamepadButtons"  like "keys", with gamepad button names (Gamepad.hpp).
//   "gamepadAxis"     an axis or a button: a gamepad axis name, "Left X" ... "Right
//                     Trigger". A button is held while the value is above "threshold".
//   "mouse"           an axis: "x", "y" (movement this frame, screen pixels, +y down) or
//                     "wheel" (notches this frame, +1 turned away); the value is not
//                     clamped. A button: [0, 1, 2] (left, right, middle; 3 and 4 the
//                     side buttons), held while any of them is.
// Optional settings:
//   "scale"      axes: the value is multiplied by it (default 1); for mouse movement it
//                is the sensitivity, per pixel.
//   "invert"     axes and gamepadAxis buttons: flips the sign first (default false).
//   "deadZone"   gamepadAxis: 0 <= d < 1 (default 0); values nearer 0 than d read 0 and
//                the rest is stretched so full deflection still reads 1.
//   "threshold"  gamepadAxis buttons: 0 <= t < 1 (default 0.5).
// Several entries may feed one name; the virtual input layer keeps the value with the
// largest magnitude (VirtualInput.hpp). Entries apply in file order, so on equal
// magnitudes the earlier entry wins.
//
// A bad entry is left out with one line, "FILE: bindings[3].keys.positive[0]: what is
// wrong", and the others still apply; a file that is not JSON, or has no "bindings" list,
// gives one line and no bindings. Main thread only.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/input/InputBinding.hpp"

namespace pw::platform::input {

class InputBindings {
 public:
  /// Where the game's bindings live, relative to the content folder.
  static constexpr const char* FILE_NAME = "input/bindings.json";

  /// At start-up, or between frames: replaces the bindings with those of the file, leaving
  /// out what is bad. Gives back one line for each problem, in file order; none when the
  /// whole file was good. (Not one Result: a bad entry costs only itself, so one file can
  /// have several lines, and the rest of it still binds.)
  std::vector<std::string> Load(const std::filesystem::path& file);

  /// Adds a binding made in code (tests, tools), between frames; one without a name logs
  /// one line and is left out.
  void Add(InputBinding binding);
  void Clear() { _bindings.clear(); }

  const std::vector<InputBinding>& All() const { return _bindings; }
  bool Empty() const { return _bindings.empty(); }

 private:
  std::vector<InputBinding> _bindings;
};

}  // namespace pw::platform::input

// A play script (paperwing --script FILE): timed actions, one per line,
//   <seconds of real time since start-up> <action> <arguments>
// '#' starts a comment (a whole line or the rest of one), blank lines are ignored and
// times never go back. The actions:
//   click <object name or path>      a click through the pointer path
//   key down <key> / key up <key>    SDL key names, spaces allowed ("Left Shift")
//   axis <name> <value>              holds the virtual axis at value (-1 to 1)
//   tilt <x> <y> <z>                 the device's acceleration, in g
//   pointer down|move|up <x> <y> [<id>]   a finger, window pixels from the top left
//   quit                             asks the game to quit
// The whole file is read and checked before the game starts; the first bad line is
// reported as "FILE:LINE: what is wrong".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/Result.hpp"
#include "platform/math/Types.hpp"

namespace pw::platform::app {

struct ScriptClick {
  std::string object;
};
struct ScriptKey {
  std::string key;
  bool down = true;
};
struct ScriptAxis {
  std::string name;
  float value = 0;
};
struct ScriptTilt {
  math::Vec3 g{0.0f, 0.0f, -1.0f};
};
enum class ScriptPointerPhase { Down, Move, Up };
struct ScriptPointer {
  ScriptPointerPhase phase = ScriptPointerPhase::Down;
  float x = 0;
  float y = 0;
  int id = 0;
};
struct ScriptQuit {};

using ScriptAction =
    std::variant<ScriptClick, ScriptKey, ScriptAxis, ScriptTilt, ScriptPointer, ScriptQuit>;

struct ScriptStep {
  double realTime = 0;
  /// Where it came from, for the lines it logs while the game runs.
  int line = 0;
  ScriptAction action;
};

struct ScriptFile {
  /// The file name as given, used in messages.
  std::string name;
  /// In file order, which is also time order.
  std::vector<ScriptStep> steps;
};

/// Reads a script from text; name is used in messages. The error is the first bad line,
/// "NAME:LINE: what is wrong".
core::Result<ScriptFile> ParseScript(std::string_view text, const std::string& name);
/// Reads a script from a file; a file that cannot be read is an error too ("FILE: ...").
core::Result<ScriptFile> LoadScript(const std::filesystem::path& file);

}  // namespace pw::platform::app

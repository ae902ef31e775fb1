// The run's own recording, as the game sees it: whether the runner keeps one (a window's
// runs do, and --record), and a request to save the run so far as a replay file, which
// the runner carries out at the end of the frame. Main thread only.
#pragma once

#include <optional>
#include <string>

namespace pw::platform::core {

class RunRecording {
 public:
  /// Whether a save can be asked for in this run.
  static bool Available();
  /// Saves the run so far as a replay once this frame has run; label names the file (the
  /// level). A second request in the same frame replaces the first.
  static void RequestSave(std::string label);

  // The runner's side.
  static void SetAvailable(bool available);
  /// The label of a pending request, taken (so it runs once).
  static std::optional<std::string> TakeRequest();
};

}  // namespace pw::platform::core

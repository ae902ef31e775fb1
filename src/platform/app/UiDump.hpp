// Reading the screen's text from outside (--ui-dump FILE@S): a JSON file listing every
// active text label and button on every canvas of the scene, with the text, where it is on
// the screen, how visible it is and whether a click there reaches a control. Tests and
// outside checks read what the player sees without a screenshot, headless too.
//
// The file: {"scene", "time" (real seconds), "frame", "screen": [w, h], "canvases": [{"path",
// "elements": [...]}]}. Each element, back to front: {"kind": "label" or "button", "path",
// "text" (a button's: its labels' texts joined with "\n"), "rect": [x, y, w, h] in screen
// pixels from the top-left corner (as a screenshot and the mouse count), "alpha" (the drawn
// alpha: colour x render alpha x canvas groups; a button's is its groups' times its
// picture's render alpha, leaving out the picture's own colour), "clicks" (a click at its centre
// reaches an interactable control: for a button, this one)}. Main thread only.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Result.hpp"

namespace pw::platform::core {
class Scene;
}

namespace pw::platform::app {

/// The dump of the scene's canvases as JSON text (one object, indented).
std::string DescribeUi(const core::Scene& scene);
/// Writes DescribeUi to file, making its folder when needed; the error line names the file.
core::Result<void> WriteUiDump(const std::filesystem::path& file, const core::Scene& scene);

/// The --ui-dump requests of one run: after each frame, Due() writes those whose real time
/// has come (each once, at the first frame at or after its seconds).
class UiDumps {
 public:
  void Add(std::filesystem::path file, double seconds);
  /// Writes the dumps that are due now; a failed write is logged and remembered.
  void Due();
  /// Logs each dump the run ended before; true when every dump was written.
  bool Finish();

 private:
  struct Request {
    std::filesystem::path file;
    double seconds = 0;
  };
  std::vector<Request> _pending;  // earliest first
  bool _failed = false;
};

}  // namespace pw::platform::app

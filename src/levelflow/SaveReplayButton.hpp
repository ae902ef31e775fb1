// A button that saves the run so far as a replay, named after the level, in the data
// folder's replays/ (the runner writes it once the frame has run). A headless run keeps a
// recording only with --record; without one the button says so in a warning. While a
// replay plays, the button does nothing (the replay is the recording).
#pragma once

#include "platform/core/TypeRegistry.hpp"

namespace pw::levelflow {

class SaveReplayButton : public platform::core::Component {
  PW_COMPONENT(SaveReplayButton)
 public:
  void Save();

  static void Describe(platform::core::TypeBuilder<SaveReplayButton>& t) {
    t.Method<&SaveReplayButton::Save>("Save");
  }
};

}  // namespace pw::levelflow

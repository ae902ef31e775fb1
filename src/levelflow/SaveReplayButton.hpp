// A button that saves the run so far as a replay, named after the level, in the data
// folder's replays/ (the runner writes it once the frame has run). Where the run keeps no
// recording (a headless run without --record) the button hides itself.
#pragma once

#include "platform/core/TypeRegistry.hpp"

namespace pw::levelflow {

class SaveReplayButton : public platform::core::Component {
  PW_COMPONENT(SaveReplayButton)
 public:
  void OnStart() override;
  void Save();

  static void Describe(platform::core::TypeBuilder<SaveReplayButton>& t) {
    t.Method<&SaveReplayButton::Save>("Save");
  }
};

}  // namespace pw::levelflow

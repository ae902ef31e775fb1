// Runs its calls once, a set time after it starts: the boot screen shows the title for a
// moment and then moves on to a level this way.
#pragma once

#include "platform/core/TypeRegistry.hpp"

namespace pw::levelflow {

class LoadAfterDelay : public platform::core::Component {
  PW_COMPONENT(LoadAfterDelay)
 public:
  /// Seconds of scaled time from the start to the calls.
  float delay = 2;
  platform::core::SceneCalls onDone;

  /// Runs onDone now (the delay's end).
  void Done();

  static void Describe(platform::core::TypeBuilder<LoadAfterDelay>& t) {
    t.Field("delay", &LoadAfterDelay::delay)
        .Field("onDone", &LoadAfterDelay::onDone)
        .Method<&LoadAfterDelay::Done>("Done");
  }

 protected:
  void OnStart() override;
};

}  // namespace pw::levelflow

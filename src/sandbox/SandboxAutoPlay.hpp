// Presses Play by itself after a delay, through a call scheduled on itself.
#pragma once

#include "events/UIEventsPublisher.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::sandbox {

class SandboxAutoPlay : public platform::core::Component {
  PW_COMPONENT(SandboxAutoPlay)
 public:
  /// Seconds of scaled time after the start.
  float delay = 1;
  platform::core::Ref<events::UIEventsPublisher> publisher;

  void Press();

  static void Describe(platform::core::TypeBuilder<SandboxAutoPlay>& t) {
    t.Field("delay", &SandboxAutoPlay::delay)
        .Field("publisher", &SandboxAutoPlay::publisher)
        .Method<&SandboxAutoPlay::Press>("Press");
  }

 protected:
  void OnStart() override;
};

}  // namespace pw::sandbox

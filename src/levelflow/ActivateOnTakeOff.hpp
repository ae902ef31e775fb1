// Switches on prepared scene objects a set time after take-off.
#pragma once

#include <vector>

#include "platform/core/TypeRegistry.hpp"

namespace pw::levelflow {

class ActivateOnTakeOff : public platform::core::Component {
  PW_COMPONENT(ActivateOnTakeOff)
 public:
  /// Seconds of scaled time between take-off and activation.
  float delay = 0;
  /// Activated in list order; empty entries are skipped.
  std::vector<platform::core::Ref<platform::core::SceneObject>> objectsToActivate;

  void OnTakeOff();
  void OnTakeOffCore();

  static void Describe(platform::core::TypeBuilder<ActivateOnTakeOff>& t) {
    t.Field("delay", &ActivateOnTakeOff::delay)
        .Field("objectsToActivate", &ActivateOnTakeOff::objectsToActivate)
        .Method<&ActivateOnTakeOff::OnTakeOffCore>("OnTakeOffCore");
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace pw::levelflow

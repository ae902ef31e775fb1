// Switches on prepared scene objects a set time after take-off: after every take-off, or
// with onlyFirstTakeOff only after the first of the level (a greeting that should not come
// back after each crash and reset).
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
  /// Only the level's first take-off switches the objects on.
  bool onlyFirstTakeOff = false;

  void OnTakeOff();
  void OnTakeOffCore();

  static void Describe(platform::core::TypeBuilder<ActivateOnTakeOff>& t) {
    t.Field("delay", &ActivateOnTakeOff::delay)
        .Field("objectsToActivate", &ActivateOnTakeOff::objectsToActivate)
        .Field("onlyFirstTakeOff", &ActivateOnTakeOff::onlyFirstTakeOff)
        .Method<&ActivateOnTakeOff::OnTakeOffCore>("OnTakeOffCore");
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _tookOff = false;
};

}  // namespace pw::levelflow

// Listens to the beacon and to the Play event while enabled.
#pragma once

#include "platform/core/TypeRegistry.hpp"

namespace pw::sandbox {

class SandboxListener : public platform::core::Component {
  PW_COMPONENT(SandboxListener)
 public:
  int Heard() const { return _heard; }
  void HandleBeacon();
  void HandlePlay();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int _heard = 0;
};

}  // namespace pw::sandbox

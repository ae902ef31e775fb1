// Logs the lifecycle calls of its object, so a run of the Sandbox scene shows their order.
#pragma once

#include <string>

#include "platform/core/TypeRegistry.hpp"

namespace pw::sandbox {

class LifecycleLogger : public platform::core::Component {
  PW_COMPONENT(LifecycleLogger)
 public:
  std::string label = "object";
  /// Per-frame calls are logged for this many frames only.
  int framesToLog = 1;

  static void Describe(platform::core::TypeBuilder<LifecycleLogger>& t) {
    t.Field("label", &LifecycleLogger::label).Field("framesToLog", &LifecycleLogger::framesToLog);
  }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnFixedUpdate() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Say(const char* call);
  int _fixedLogged = 0;
  int _updatesLogged = 0;
  int _lateLogged = 0;
};

}  // namespace pw::sandbox

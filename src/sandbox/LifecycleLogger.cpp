/*
 * Logs the lifecycle calls a component receives, each line marked with its label, so their order
 * can be read from the log. Create, enable, start, disable and destroy are logged each time.
 */
#include "sandbox/LifecycleLogger.hpp"

#include "platform/core/Log.hpp"

namespace pw::sandbox {

using platform::core::Log;

PW_DEFINE_COMPONENT(LifecycleLogger)

void LifecycleLogger::Say(const char* call) {
  Log::Info("lifecycle " + label + ": " + call);
}

void LifecycleLogger::OnCreate() {
  Say("create");
}
void LifecycleLogger::OnEnable() {
  Say("enable");
}
void LifecycleLogger::OnStart() {
  Say("start");
}
void LifecycleLogger::OnFixedUpdate() {
  // Compares the count before raising it: with framesToLog at 2, counts 0 and 1 are logged.
  if (_fixedLogged++ < framesToLog) Say("physics step");
}
void LifecycleLogger::OnUpdate() {
  if (_updatesLogged++ < framesToLog) Say("frame");
}
void LifecycleLogger::OnLateUpdate() {
  if (_lateLogged++ < framesToLog) Say("late frame");
}
void LifecycleLogger::OnDisable() {
  Say("disable");
}
void LifecycleLogger::OnDestroy() {
  Say("destroy");
}

}  // namespace pw::sandbox

// The running input configuration, kept in the engine's process state.
#include "platform/input/InputConfiguration.hpp"

#include "platform/core/ProcessState.hpp"

namespace pw::platform::input {

namespace {
struct Running {
  InputConfiguration configuration = InputConfiguration::Standalone;
};
}  // namespace

InputConfiguration RunningInputConfiguration() {
  return core::ProcessState::Slot<Running>().configuration;
}

void SetRunningInputConfiguration(InputConfiguration configuration) {
  core::ProcessState::Slot<Running>().configuration = configuration;
}

bool IsMobileInput() {
  return RunningInputConfiguration() == InputConfiguration::Mobile;
}

}  // namespace pw::platform::input

// RunRecording: a flag and a request in the process state.
#include "platform/core/RunRecording.hpp"

#include <utility>

#include "platform/core/ProcessState.hpp"

namespace pw::platform::core {

namespace {
struct Recording {
  bool available = false;
  std::optional<std::string> request;
};
}  // namespace

bool RunRecording::Available() {
  return ProcessState::Slot<Recording>().available;
}

void RunRecording::RequestSave(std::string label) {
  ProcessState::Slot<Recording>().request = std::move(label);
}

void RunRecording::SetAvailable(bool available) {
  ProcessState::Slot<Recording>().available = available;
}

std::optional<std::string> RunRecording::TakeRequest() {
  // Exchanging rather than only moving matters: a moved-from optional still counts as holding a
  // value, so the same request would be taken again on the next call. Without a pending request it
  // gives back nullopt.
  return std::exchange(ProcessState::Slot<Recording>().request, std::nullopt);
}

}  // namespace pw::platform::core

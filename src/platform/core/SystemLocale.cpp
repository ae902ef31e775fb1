// SystemLocale: a list in the process state.
#include "platform/core/SystemLocale.hpp"

#include <utility>

#include "platform/core/ProcessState.hpp"

namespace pw::platform::core {

namespace {
struct Locales {
  std::vector<std::string> preferred;
};
}  // namespace

const std::vector<std::string>& SystemLocale::Preferred() {
  return ProcessState::Slot<Locales>().preferred;
}

void SystemLocale::SetPreferred(std::vector<std::string> locales) {
  ProcessState::Slot<Locales>().preferred = std::move(locales);
}

}  // namespace pw::platform::core

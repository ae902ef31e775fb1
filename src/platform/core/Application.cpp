// Application: the platform the run plays as, and quitting.
#include "platform/core/Application.hpp"

#include <array>

#include "platform/core/Engine.hpp"
#include "platform/core/ProcessState.hpp"

namespace pw::platform::core {

namespace {
struct State {
  RuntimePlatform platform = RuntimePlatform::Desktop;
};
// The order must match RuntimePlatform's values: PlatformName uses the enum's number as the index
// and PlatformNamed casts the index back, so "android" at 1 is RuntimePlatform::Android.
constexpr std::array<std::string_view, 3> NAMES = {"desktop", "android", "ios"};
}  // namespace

RuntimePlatform Application::Platform() {
  return ProcessState::Slot<State>().platform;
}

bool Application::IsMobile() {
  return Platform() != RuntimePlatform::Desktop;
}

std::string_view Application::PlatformName(RuntimePlatform platform) {
  return NAMES[static_cast<std::size_t>(platform)];
}

// The match is exact, case included: "ios" gives IOS, while "iOS" or an empty name gives none.
std::optional<RuntimePlatform> Application::PlatformNamed(std::string_view name) {
  for (std::size_t i = 0; i < NAMES.size(); ++i) {
    if (NAMES[i] == name) return static_cast<RuntimePlatform>(i);
  }
  return std::nullopt;
}

// Only sets the engine's quit flag, so the caller's code after this still runs.
void Application::Quit() {
  if (Engine* engine = Engine::Current()) engine->RequestQuit();
}

void Application::SetPlatform(RuntimePlatform platform) {
  ProcessState::Slot<State>().platform = platform;
}

}  // namespace pw::platform::core

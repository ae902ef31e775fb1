// A headless game with every platform service (physics, input, silent audio), on the
// game's own content: the fixture for tests that load a real scene and fly.
#pragma once

#include <string>

#include "platform/app/PlatformServices.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/VirtualInput.hpp"

namespace pw::test {

class PlayGame {
 public:
  explicit PlayGame(std::filesystem::path content = PW_TEST_CONTENT_DIR)
      : engine(content), services(engine) {
    if (auto loaded = engine.LoadBuildList(); !loaded.ok()) {
      platform::core::Log::Error(loaded.Error());
    }
  }
  PlayGame(const PlayGame&) = delete;
  PlayGame& operator=(const PlayGame&) = delete;

  /// Loads a scene of the build list now; false (and the error logged) when it fails.
  bool Load(const std::string& scene) {
    auto loaded = engine.LoadSceneNow(scene);
    if (!loaded.ok()) platform::core::Log::Error(loaded.Error());
    return loaded.ok();
  }
  platform::core::Scene& Scene() { return *engine.ActiveScene(); }
  void Frames(int n, double frameTime = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) engine.RunFrame(frameTime);
  }
  void Seconds(double seconds, double frameTime = 1.0 / 60.0) {
    double end = platform::core::Time::RealTimeExact() + seconds - 1e-9;
    while (platform::core::Time::RealTimeExact() < end) engine.RunFrame(frameTime);
  }
  /// Holds a named axis (as an on-screen control would) until changed.
  static void Axis(const std::string& name, float value) {
    if (!platform::input::VirtualInput::IsVirtualAxisRegistered(name)) {
      platform::input::VirtualInput::RegisterVirtualAxis(name);
    }
    platform::input::VirtualInput::SetVirtualAxis(name, value);
  }
  static void Button(const std::string& name, bool held) {
    if (!platform::input::VirtualInput::IsVirtualButtonRegistered(name)) {
      platform::input::VirtualInput::RegisterVirtualButton(name);
    }
    platform::input::VirtualInput::SetVirtualButton(name, held);
  }

  platform::core::Engine engine;
  platform::app::PlatformServices services;
};

}  // namespace pw::test

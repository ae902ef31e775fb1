// Test fixtures: the headless test game (an engine and a scene, bare or with the platform
// services), and a recorder of lifecycle calls.
#pragma once

#include <cassert>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/PlatformServices.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/TypeRegistry.hpp"
#include "platform/input/VirtualInput.hpp"

namespace pw::test {

/// What runs in the test game's frame besides the scene.
enum class Services {
  /// Nothing: a test adds the systems it needs to the engine.
  None,
  /// The platform services of every run (physics, input with its bindings, silent audio),
  /// with the content's build list loaded: for tests that load a real scene and fly.
  Platform,
};

/// A headless game on the virtual clock. Content defaults to the game's own.
class TestGame {
 public:
  explicit TestGame(std::filesystem::path content = PW_TEST_CONTENT_DIR)
      : TestGame(Services::None, std::move(content)) {}
  /// setup: the back ends of the services beyond the engine (default: recording fakes).
  explicit TestGame(Services services, std::filesystem::path content = PW_TEST_CONTENT_DIR,
                    const platform::app::ServicesSetup& setup = {})
      : engine(std::move(content)) {
    if (services == Services::Platform) {
      _services.emplace(engine, setup);
      if (auto loaded = engine.LoadBuildList(); !loaded.ok()) {
        platform::core::Log::Error(loaded.Error());
      }
    }
  }
  TestGame(const TestGame&) = delete;
  TestGame& operator=(const TestGame&) = delete;

  /// An empty scene made in code, already loaded.
  platform::core::Scene& NewScene(std::string name = "Test") {
    return engine.SetScene(std::make_unique<platform::core::Scene>(std::move(name), -1));
  }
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
  /// Runs frames until this much more real time has passed.
  void Seconds(double seconds, double frameTime = 1.0 / 60.0) {
    double end = platform::core::Time::RealTimeExact() + seconds - 1e-9;
    while (platform::core::Time::RealTimeExact() < end) engine.RunFrame(frameTime);
  }

  /// The platform services; only for a game made with Services::Platform.
  platform::app::PlatformServices& Platform() {
    assert(_services.has_value());
    return *_services;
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

 private:
  /// Made after the engine and gone before it, as in the program.
  std::optional<platform::app::PlatformServices> _services;
};

/// Lists lifecycle calls in order, as "label:call".
class CallLog {
 public:
  static std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
  }
  static void Add(const std::string& label, const char* call) {
    Calls().push_back(label + ":" + call);
  }
  static void Clear() { Calls().clear(); }
  /// Only the calls with this suffix (":update"), in order.
  static std::vector<std::string> Only(const std::string& call) {
    std::vector<std::string> out;
    for (const auto& c : Calls()) {
      if (c.size() > call.size() && c.compare(c.size() - call.size(), call.size(), call) == 0)
        out.push_back(c);
    }
    return out;
  }
};

/// A component that records every lifecycle call it gets.
class Recorder : public platform::core::Component {
 public:
  explicit Recorder(std::string name = "r") : label(std::move(name)) {}
  std::string label;
  int updates = 0;
  int fixedUpdates = 0;
  /// Physics steps are counted always, listed only when asked.
  bool listFixed = false;

 protected:
  void OnCreate() override { CallLog::Add(label, "create"); }
  void OnEnable() override { CallLog::Add(label, "enable"); }
  void OnStart() override { CallLog::Add(label, "start"); }
  void OnFixedUpdate() override {
    fixedUpdates++;
    if (listFixed) CallLog::Add(label, "fixed");
  }
  void OnUpdate() override {
    updates++;
    CallLog::Add(label, "update");
  }
  void OnLateUpdate() override { CallLog::Add(label, "late"); }
  void OnDisable() override { CallLog::Add(label, "disable"); }
  void OnDestroy() override { CallLog::Add(label, "destroy"); }
  void OnFocusChanged(bool focused) override { CallLog::Add(label, focused ? "focus" : "blur"); }
};

}  // namespace pw::test

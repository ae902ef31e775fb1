// Test fixtures: a headless game with an engine and a scene, and a recorder of
// lifecycle calls.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::test {

/// A headless game on the virtual clock. Content defaults to the game's own.
class TestGame {
 public:
  explicit TestGame(std::filesystem::path content = PW_TEST_CONTENT_DIR) : engine(content) {}

  /// An empty scene made in code, already loaded.
  platform::core::Scene& NewScene(std::string name = "Test") {
    return engine.SetScene(std::make_unique<platform::core::Scene>(std::move(name), -1));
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

  platform::core::Engine engine;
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

// Engine core benchmarks: raising an event, one headless frame of a busy scene, and
// heap allocations per steady frame (counted by AllocationCounter).
#include <benchmark/benchmark.h>

#include "AllocationCounter.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

#include "events/GameActions.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/StaticEvent.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Rotation.hpp"

using namespace pw::platform::core;
using SimpleAction = pw::events::GameActions::SimpleAction;

namespace {

struct Beacon {
  static inline StaticEvent<SimpleAction, Beacon> OnBench{"OnBench"};
  static void Raise() { OnBench.Raise(); }
};

struct Counter : Component {
  int heard = 0;
  void Hear() { heard++; }
};

/// A typical game component: turns its object each frame and pushes it each step.
struct Spinner : Component {
  float angle = 0;
  void OnUpdate() override {
    angle += 90.0f * Time::DeltaTime();
    GetTransform().SetLocalRotation(pw::platform::math::AngleAxis(angle, pw::platform::math::UP));
  }
  void OnFixedUpdate() override { GetTransform().Translate({0, 0, 0.01f}); }
};

/// Raises the event each frame and keeps a routine of each kind of timed wait going.
struct Busy : Component {
  void OnStart() override {
    StartRoutine(EveryFrame());
    StartRoutine(EveryHalfSecond());
  }
  void OnUpdate() override { Beacon::Raise(); }
  Routine EveryFrame() {
    while (true) co_await NextFrame{};
  }
  Routine EveryHalfSecond() {
    while (true) co_await WaitSeconds{0.5f};
  }
};

void BM_RaiseWithTenSubscribers(benchmark::State& state) {
  Engine engine("/nonexistent");
  Scene& scene = engine.SetScene(std::make_unique<Scene>("Bench", -1));
  std::vector<Counter*> counters;
  for (int i = 0; i < 10; ++i) {
    auto& c = scene.CreateObject("C").AddComponent<Counter>();
    Beacon::OnBench.Subscribe(SimpleAction::Of<&Counter::Hear>(&c));
    counters.push_back(&c);
  }
  for (auto _ : state) Beacon::Raise();
  benchmark::DoNotOptimize(counters[0]->heard);
  for (Counter* c : counters) Beacon::OnBench.Unsubscribe(SimpleAction::Of<&Counter::Hear>(c));
}
BENCHMARK(BM_RaiseWithTenSubscribers);

/// 1,000 components on 100 objects in a hierarchy, ten of them busy with events and
/// routines; the rest turn and move their objects.
void BuildBusyScene(Scene& scene) {
  for (int o = 0; o < 100; ++o) {
    SceneObject* parent =
        o % 10 == 0 ? nullptr : scene.Objects()[static_cast<std::size_t>(o - o % 10)].get();
    SceneObject& object = scene.CreateObject("Object", parent);
    for (int c = 0; c < 10; ++c) {
      if (c == 0 && o % 10 == 0) {
        object.AddComponent<Busy>();
      } else if (c == 1) {
        auto& counter = object.AddComponent<Counter>();
        if (o < 10) Beacon::OnBench.Subscribe(SimpleAction::Of<&Counter::Hear>(&counter));
      } else {
        object.AddComponent<Spinner>();
      }
    }
  }
}

void BM_HeadlessFrameWithThousandComponents(benchmark::State& state) {
  Engine engine("/nonexistent");
  Scene& scene = engine.SetScene(std::make_unique<Scene>("Bench", -1));
  BuildBusyScene(scene);
  for (int i = 0; i < 120; ++i) engine.RunFrame(1.0 / 60.0);  // past every first-frame cost
  long long before = pw::bench::AllocationCount();
  long long frames = 0;
  for (auto _ : state) {
    engine.RunFrame(1.0 / 60.0);
    frames++;
  }
  state.counters["components"] = static_cast<double>(scene.ComponentCount());
  state.counters["allocs_per_frame"] =
      static_cast<double>(pw::bench::AllocationCount() - before) / static_cast<double>(frames);
  engine.SetScene(std::make_unique<Scene>("Empty", -1));
}
BENCHMARK(BM_HeadlessFrameWithThousandComponents)->Unit(benchmark::kMicrosecond);

}  // namespace

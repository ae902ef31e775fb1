// Bird flocks per frame: 10, 100 and 1,000 birds of the real bird prefab round one master
// in a headless game with physics, a frame being RunFrame(1/60 s), about 0.83 physics steps.
// Counters: the time per bird, the colliders each bird's search finds (the cost grows
// with them), and heap allocations per frame (the goal is 0).
#include <benchmark/benchmark.h>

#include "AllocationCounter.hpp"

#include <memory>
#include <vector>

#include "effects/BoidMaster.hpp"
#include "effects/BoidUnit.hpp"
#include "platform/app/PlatformServices.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Random.hpp"
#include "platform/physics/Physics.hpp"

using namespace pw;
using namespace pw::platform::core;
using effects::BoidMaster;
using effects::BoidUnit;

namespace {

constexpr double FRAME_SECONDS = 1.0 / 60.0;
constexpr int BIRD_LAYERS = 1 << 8;  // the bird prefab's layer

/// One flock of state.range(0) birds. The frames measured start warmUpSeconds after the
/// birds were spawned: at 0 they are spread over the spawn ball; after a while they have
/// gathered round the master and each sees more neighbours.
void RunFlock(benchmark::State& state, float spawnRadius, float neighborDistance,
              double warmUpSeconds) {
  Clock::Reset();
  platform::math::Random::Seed(2024);
  Engine engine(PW_BENCH_CONTENT_DIR);
  platform::app::PlatformServices services(engine);
  Scene& scene = engine.SetScene(std::make_unique<Scene>("Bench", -1));
  const int birds = static_cast<int>(state.range(0));
  SceneObject& anchor = scene.CreateObject("Flock");
  anchor.GetTransform().SetPosition({0, 80, 0});
  auto& master = anchor.AddComponent<BoidMaster>();
  master.boidTemplate = "Bird";
  master.spawnCount = birds;
  master.spawnRadius = spawnRadius;
  master.neighborDistance = neighborDistance;
  master.searchLayer = BIRD_LAYERS;
  engine.RunFrame(FRAME_SECONDS);  // the master spawns its birds
  const int warmUp = static_cast<int>(warmUpSeconds / FRAME_SECONDS + 0.5);
  for (int i = 0; i < warmUp; ++i) engine.RunFrame(FRAME_SECONDS);
  std::vector<BoidUnit*> units;
  scene.FindAll(units);

  long long allocations = 0;
  for (auto _ : state) {
    const long long before = bench::AllocationCount();
    engine.RunFrame(FRAME_SECONDS);
    allocations += bench::AllocationCount() - before;
  }

  double found = 0;
  for (BoidUnit* unit : units) found += unit->Sense().found;
  using benchmark::Counter;
  state.counters["per_bird"] =
      Counter(static_cast<double>(birds), Counter::kIsIterationInvariantRate | Counter::kInvert);
  state.counters["found"] = found / static_cast<double>(units.size());
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

/// The game's default flock (radius 100, neighbourhood 10), measured from its spawn: 10 s of
/// flight as the birds spread over the ball begin to gather.
void BM_FlockFrame(benchmark::State& state) {
  RunFlock(state, 100, 10, 0);
}
BENCHMARK(BM_FlockFrame)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

/// The same flock after a minute of flight, gathered round the master.
void BM_GatheredFlockFrame(benchmark::State& state) {
  RunFlock(state, 100, 10, 60);
}
BENCHMARK(BM_GatheredFlockFrame)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

/// After a sphere is collected: neighbourhood 250, every bird sees the whole flock.
void BM_WidenedFlockFrame(benchmark::State& state) {
  RunFlock(state, 100, 250, 0);
}
BENCHMARK(BM_WidenedFlockFrame)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(60)
    ->Unit(benchmark::kMicrosecond);

/// The gathered flock frozen: per iteration every bird either runs only the physics search
/// (range(1) = 0) or looks round with it (1: the search and the three rules, no move).
void BM_GatheredLook(benchmark::State& state) {
  Clock::Reset();
  platform::math::Random::Seed(2024);
  Engine engine(PW_BENCH_CONTENT_DIR);
  platform::app::PlatformServices services(engine);
  Scene& scene = engine.SetScene(std::make_unique<Scene>("Bench", -1));
  const int birds = static_cast<int>(state.range(0));
  SceneObject& anchor = scene.CreateObject("Flock");
  anchor.GetTransform().SetPosition({0, 80, 0});
  auto& master = anchor.AddComponent<BoidMaster>();
  master.boidTemplate = "Bird";
  master.spawnCount = birds;
  master.searchLayer = BIRD_LAYERS;
  for (int i = 0; i < 3601; ++i) engine.RunFrame(FRAME_SECONDS);
  std::vector<BoidUnit*> units;
  scene.FindAll(units);
  std::vector<Ref<SceneObject>> found;
  found.reserve(2000);
  long long total = 0;
  for (auto _ : state) {
    for (BoidUnit* unit : units) {
      if (state.range(1) == 0) {
        total += platform::physics::Physics::OverlapSphere(
            unit->GetTransform().Position(), master.neighborDistance, found, master.searchLayer);
      } else {
        total += unit->Sense().found;
      }
    }
  }
  using benchmark::Counter;
  state.counters["per_bird"] =
      Counter(static_cast<double>(birds), Counter::kIsIterationInvariantRate | Counter::kInvert);
  state.counters["found"] = static_cast<double>(total) / static_cast<double>(state.iterations()) /
                            static_cast<double>(birds);
}
BENCHMARK(BM_GatheredLook)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Iterations(2500)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Bird flocks per frame: 10, 100 and 1,000 birds of the real bird prefab round one master
// in a headless game with physics, a frame being RunFrame(1/60 s), about 0.83 physics steps.
// Counters: per_bird, the frame time per bird; found, the colliders a bird's search finds
// at the end of the run (the cost grows with them); allocs_per_frame, heap allocations per
// frame (the goal is 0). Also the search alone, and the making of one bird.
#include <benchmark/benchmark.h>

#include "AllocationCounter.hpp"

#include <cmath>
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

/// A headless game with one flock round (0, 80, 0), spawned and flown for warmUpSeconds.
struct FlockGame {
  FlockGame(int birds, float spawnRadius, float neighborDistance, double warmUpSeconds) {
    master.GetTransform().SetPosition({0, 80, 0});
    master.boidTemplate = "Bird";
    master.spawnCount = birds;
    master.spawnRadius = spawnRadius;
    master.neighborDistance = neighborDistance;
    master.searchLayer = BIRD_LAYERS;
    engine.RunFrame(FRAME_SECONDS);  // the master spawns its birds
    const int frames = static_cast<int>(warmUpSeconds / FRAME_SECONDS + 0.5);
    for (int i = 0; i < frames; ++i) engine.RunFrame(FRAME_SECONDS);
    scene.FindAll(units);
  }
  /// Mean colliders found per bird now.
  double Found() {
    double found = 0;
    for (BoidUnit* unit : units) found += unit->Sense().found;
    return found / static_cast<double>(units.size());
  }

  /// The random sequence starts afresh for every flock (the clocks do with the engine).
  struct Fresh {
    Fresh() { platform::math::Random::Seed(2024); }
  } fresh;
  Engine engine{PW_BENCH_CONTENT_DIR};
  platform::app::PlatformServices services{engine};
  Scene& scene = engine.SetScene(std::make_unique<Scene>("Bench", -1));
  BoidMaster& master = scene.CreateObject("Flock").AddComponent<BoidMaster>();
  std::vector<BoidUnit*> units;
};

void PerBird(benchmark::State& state, int birds) {
  using benchmark::Counter;
  state.counters["per_bird"] =
      Counter(static_cast<double>(birds), Counter::kIsIterationInvariantRate | Counter::kInvert);
}

/// Frames of a flock of state.range(0) birds, from warmUpSeconds after the spawn on.
void RunFlock(benchmark::State& state, float spawnRadius, float neighborDistance,
              double warmUpSeconds) {
  const int birds = static_cast<int>(state.range(0));
  FlockGame game(birds, spawnRadius, neighborDistance, warmUpSeconds);
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = bench::AllocationCount();
    game.engine.RunFrame(FRAME_SECONDS);
    allocations += bench::AllocationCount() - before;
  }
  PerBird(state, birds);
  state.counters["found"] = game.Found();
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

/// The game's default flock (spawn radius 100, neighbourhood 10) over its first 10 s, as the
/// birds spread over the ball gather round the master.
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

/// Flocks as thin as the default 10-bird flock (spawn radius growing with the cube root of
/// the count: 100, 215, 464 m) over their first 10 s: the cost per bird at equal neighbour
/// counts.
void BM_EvenDensityFlockFrame(benchmark::State& state) {
  RunFlock(state, 100 * std::cbrt(static_cast<float>(state.range(0)) / 10.0f), 10, 0);
}
BENCHMARK(BM_EvenDensityFlockFrame)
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

/// The gathered 1,000-bird flock held still: per iteration every bird runs either the
/// physics search alone (range(1) = 0) or its whole look round (1: the search and the three
/// rules), to tell the physics' share from the flock's.
void BM_GatheredLook(benchmark::State& state) {
  const int birds = static_cast<int>(state.range(0));
  FlockGame game(birds, 100, 10, 60);
  std::vector<Ref<SceneObject>> found;
  found.reserve(static_cast<std::size_t>(birds));
  for (auto _ : state) {
    for (BoidUnit* unit : game.units) {
      if (state.range(1) == 0) {
        benchmark::DoNotOptimize(platform::physics::Physics::OverlapSphere(
            unit->GetTransform().Position(), game.master.neighborDistance, found,
            game.master.searchLayer));
      } else {
        benchmark::DoNotOptimize(unit->Sense());
      }
    }
  }
  PerBird(state, birds);
  state.counters["found"] = game.Found();
}
BENCHMARK(BM_GatheredLook)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMicrosecond);

/// Making one bird: range(0) = 0 as the master does it, copying its inactive template;
/// 1 building each bird from the prefab instead (the loader keeps the parsed file).
void BM_SpawnBird(benchmark::State& state) {
  FlockGame game(0, 100, 10, 0);
  Engine& engine = game.engine;
  for (auto _ : state) {
    if (state.range(0) == 0) {
      benchmark::DoNotOptimize(game.master.Spawn());
    } else {
      benchmark::DoNotOptimize(engine.Loader().InstantiatePrefab(game.scene, "Bird", {1, 2, 3},
                                                                 platform::math::QUAT_IDENTITY));
    }
  }
}
BENCHMARK(BM_SpawnBird)->Arg(0)->Arg(1)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

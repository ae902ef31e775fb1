// Physics benchmarks: one physics step of a level-sized world, a ray cast down onto the
// terrain, a sphere overlap per bird in flocks of growing size, and heap allocations per
// steady step and per query (counted by AllocationCounter).
#include <benchmark/benchmark.h>

#include "AllocationCounter.hpp"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Rotation.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/HeightfieldCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/physics/WheelCollider.hpp"

using namespace pw::platform::core;
using namespace pw::platform::physics;
using pw::platform::math::Vec3;

namespace {

// Builds worlds in code and times the physics alone, calling PhysicsSystem::FixedStep directly in
// place of running engine frames. Level lays out terrain, obstacles, movers and an aeroplane, then
// steps itself past the start-up costs; the step and ray benchmarks each make a fresh one, while
// the overlap benchmark fills its own scene with spheres. Ground heights in Level come from
// HillHeight, so objects are placed against the same surface the terrain collider samples. Each
// benchmark reads the allocation counter after its set-up and divides the growth by its own count
// of iterations.
constexpr float TERRAIN_SIZE = 1024;
constexpr int TERRAIN_POINTS = 129;

/// Rolling hills, 0 to about 30 m.
float HillHeight(float x, float z) {
  // The waves of 8 and 6 ride on 15, so the result stays between 1 and 29.
  return 15 + 8 * std::sin(x * 0.011f) * std::cos(z * 0.013f) +
         6 * std::sin(x * 0.031f + z * 0.017f);
}

/// A level: a terrain, 300 static boxes, 40 trigger boxes, 30 kinematic movers, and an
/// aeroplane (a body with four child colliders and three wheels) on the ground.
struct Level {
  Level() : engine("/nonexistent"), physics(engine) {
    engine.AddSystem(physics);
    scene = &engine.SetScene(std::make_unique<Scene>("Bench", -1));
    SceneObject& terrain = scene->CreateObject("Terrain");
    // Puts sample (0, 0) at x = z = -512, which makes HillHeight's arguments world coordinates.
    // The objects below rely on this when they ask for the ground under them.
    terrain.GetTransform().SetPosition({-TERRAIN_SIZE / 2, 0, -TERRAIN_SIZE / 2});
    std::vector<float> heights;
    // 129 points bound 128 gaps, so samples are 1024 / 128 = 8 m apart.
    const float spacing = TERRAIN_SIZE / (TERRAIN_POINTS - 1);
    for (int row = 0; row < TERRAIN_POINTS; ++row) {
      for (int column = 0; column < TERRAIN_POINTS; ++column) {
        heights.push_back(HillHeight(static_cast<float>(column) * spacing - TERRAIN_SIZE / 2,
                                     static_cast<float>(row) * spacing - TERRAIN_SIZE / 2));
      }
    }
    terrain.AddComponent<HeightfieldCollider>().SetHeights(TERRAIN_POINTS, TERRAIN_POINTS, heights,
                                                           {TERRAIN_SIZE, 1, TERRAIN_SIZE});
    // Twenty to a row, by whole-number division: box 47 is column 7 of row 2, at x = -115, z =
    // -290.
    for (int i = 0; i < 300; ++i) {
      const float x = static_cast<float>(i % 20) * 45 - 430,
                  z = static_cast<float>(i / 20) * 55 - 400;
      SceneObject& box = scene->CreateObject("Rock");
      box.GetTransform().SetPosition({x, HillHeight(x, z), z});
      box.AddComponent<BoxCollider>().size = {4, 6, 4};
    }
    for (int i = 0; i < 40; ++i) {
      const float x = static_cast<float>(i % 8) * 100 - 350,
                  z = static_cast<float>(i / 8) * 150 - 300;
      SceneObject& ring = scene->CreateObject("Ring");
      ring.GetTransform().SetPosition({x, HillHeight(x, z) + 40, z});
      auto& box = ring.AddComponent<BoxCollider>();
      box.size = {20, 20, 2};
      box.isTrigger = true;
    }
    for (int i = 0; i < 30; ++i) {
      const float x = static_cast<float>(i) * 25 - 375, z = 200;
      SceneObject& mover = scene->CreateObject("Mover");
      mover.GetTransform().SetPosition({x, HillHeight(x, z) + 10, z});
      mover.AddComponent<BoxCollider>().size = {3, 1, 3};
      auto& body = mover.AddComponent<RigidBody>();
      body.SetKinematic(true);
      movers.push_back(&body);
    }
    SceneObject& plane = scene->CreateObject("Plane");
    plane.GetTransform().SetPosition({0, HillHeight(0, 0) + 0.6f, 0});
    aeroplane = &plane.AddComponent<RigidBody>();
    auto part = [&](const char* name, Vec3 at, Vec3 size) {
      SceneObject& o = scene->CreateObject(name, &plane);
      o.GetTransform().SetLocalPosition(at);
      o.AddComponent<BoxCollider>().size = size;
    };
    part("Fuselage", {0, 0, 0}, {0.3f, 0.3f, 1.6f});
    part("LeftWing", {-0.7f, 0.05f, 0.1f}, {1.1f, 0.05f, 0.3f});
    part("RightWing", {0.7f, 0.05f, 0.1f}, {1.1f, 0.05f, 0.3f});
    part("Tail", {0, 0.15f, -0.7f}, {0.5f, 0.05f, 0.2f});
    for (Vec3 at : {Vec3(0, -0.15f, 0.6f), Vec3(-0.3f, -0.15f, -0.2f), Vec3(0.3f, -0.15f, -0.2f)}) {
      SceneObject& o = scene->CreateObject("Wheel", &plane);
      o.GetTransform().SetLocalPosition(at);
      o.AddComponent<WheelCollider>().motorTorque = 0.18f;
    }
    for (int i = 0; i < 20; ++i) Step();  // past every first-step cost
  }

  // Gives each mover its target before the step that carries it there. The offset is a speed of at
  // most 0.5 m/s times 0.02 s, so at most 0.01 m, added to the position read back from the body; i
  // shifts the phase so that the movers do not bob together.
  void Step() {
    const float t = static_cast<float>(steps++) * 0.02f;
    for (std::size_t i = 0; i < movers.size(); ++i) {
      const Vec3 at = movers[i]->Position();
      movers[i]->MovePosition(
          {at.x, at.y + 0.5f * std::sin(t + static_cast<float>(i)) * 0.02f, at.z});
    }
    physics.FixedStep(*scene, 0.02f);
  }

  // Must stay ahead of physics: members are built in this order and destroyed in reverse, so the
  // engine exists when physics is constructed from it and outlives it.
  Engine engine;
  PhysicsSystem physics;
  Scene* scene = nullptr;
  RigidBody* aeroplane = nullptr;
  std::vector<RigidBody*> movers;
  long long steps = 0;
};

// Level's constructor finishes before the counter is first read, so building and warming the world
// is not counted. The time includes the movers' MovePosition calls as well as FixedStep.
void BM_PhysicsStepOfALevel(benchmark::State& state) {
  Level level;
  const long long before = pw::bench::AllocationCount();
  long long steps = 0;
  for (auto _ : state) {
    level.Step();
    steps++;
  }
  state.counters["allocs_per_step"] =
      static_cast<double>(pw::bench::AllocationCount() - before) / static_cast<double>(steps);
  benchmark::DoNotOptimize(level.aeroplane->Position());
}
BENCHMARK(BM_PhysicsStepOfALevel)->Unit(benchmark::kMicrosecond);

void BM_RaycastDownOntoTerrain(benchmark::State& state) {
  Level level;
  RaycastHit hit;
  float x = -400;
  const long long before = pw::bench::AllocationCount();
  long long casts = 0, hits = 0;
  for (auto _ : state) {
    // Sweeps the line z = 0.37x in 7.3 m strides. x passes 400 once, reaching about 403, before it
    // returns to -400, still within the terrain's half-width of 512 m.
    x = x > 400 ? -400 : x + 7.3f;
    hits += Physics::Raycast({x, 200, 0.37f * x}, {0, -1, 0}, hit) ? 1 : 0;
    casts++;
  }
  state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(casts);
  state.counters["allocs_per_cast"] =
      static_cast<double>(pw::bench::AllocationCount() - before) / static_cast<double>(casts);
}
BENCHMARK(BM_RaycastDownOntoTerrain)->Unit(benchmark::kNanosecond);

/// A flock of small spheres on layer 8 at about one bird per 30 m^3, and one sphere overlap
/// of 2 m about a bird per iteration (birds taken in turn).
void BM_OverlapSpherePerBird(benchmark::State& state) {
  Engine engine("/nonexistent");
  PhysicsSystem physics(engine);
  engine.AddSystem(physics);
  Scene& scene = engine.SetScene(std::make_unique<Scene>("Flock", -1));
  const int birds = static_cast<int>(state.range(0));
  // The volume grows with the count, which keeps the density equal between sizes: 1,000 birds fill
  // a cube of side about 31.1 m, 4,000 one of about 49.3 m.
  const float side = std::cbrt(30.0f * static_cast<float>(birds));
  std::vector<Vec3> places;
  std::uint32_t seed = 12345;
  // The unsigned product wraps at 32 bits; its top 24 bits over 2^24 give a value from 0 up to but
  // not including 1, which a float holds exactly. The fixed seed repeats the same places in every
  // run.
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < birds; ++i) {
    SceneObject& bird = scene.CreateObject("Bird");
    bird.SetLayer(8);
    const Vec3 at{next() * side, 50 + next() * side, next() * side};
    bird.GetTransform().SetPosition(at);
    bird.AddComponent<SphereCollider>().radius = 0.2f;
    places.push_back(at);
  }
  for (int step = 0; step < 200; ++step) physics.FixedStep(scene, 0.02f);
  std::vector<pw::platform::core::Ref<SceneObject>> near;
  // Keeps the vector from growing inside the counted loop as long as no query finds more than 64.
  near.reserve(64);
  std::size_t i = 0;
  long long found = 0, queries = 0;
  const long long before = pw::bench::AllocationCount();
  for (auto _ : state) {
    // The last argument is a bit mask, so layer 8 is passed as 1 << 8, while SetLayer above takes
    // the number itself.
    found += Physics::OverlapSphere(places[i], 2.0f, near, 1 << 8);
    i = i + 1 == places.size() ? 0 : i + 1;
    queries++;
  }
  state.counters["allocs_per_query"] =
      static_cast<double>(pw::bench::AllocationCount() - before) / static_cast<double>(queries);
  state.counters["found_per_query"] = static_cast<double>(found) / static_cast<double>(queries);
}
BENCHMARK(BM_OverlapSpherePerBird)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kNanosecond);

}  // namespace

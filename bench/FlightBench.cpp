// The flight model's Move per call, ray cast to a 129x129 heightfield included, on the
// real aeroplane prefab flying over terrain.
#include <benchmark/benchmark.h>

#include <cmath>

#include "flight/AeroplaneController.hpp"
#include "platform/app/PlatformServices.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Rotation.hpp"
#include "platform/physics/HeightfieldCollider.hpp"
#include "platform/physics/RigidBody.hpp"

using namespace pw;
using namespace pw::platform::core;

namespace {

// Times AeroplaneController::Move by itself in a scene built here: a wavy heightfield, the
// aeroplane prefab 80 m up with forward speed, and three frames run before timing starts. The
// timed loop repeats Move with the same fixed axes and runs no frame in between, so no physics
// step falls into the figure.
void BM_MoveWithAltitudeRay(benchmark::State& state) {
  Engine engine(PW_BENCH_CONTENT_DIR);
  platform::app::PlatformServices services(engine);
  Scene& scene = engine.SetScene(std::make_unique<Scene>("Bench", -1));
  constexpr int POINTS = 129;
  std::vector<float> heights(POINTS * POINTS);
  for (int r = 0; r < POINTS; ++r) {
    for (int c = 0; c < POINTS; ++c) {
      // Row by row, each sample within 0 to 1, since the product of sine and cosine lies between
      // -1 and 1; the size given below raises them to at most 30 m.
      heights[static_cast<std::size_t>(r * POINTS + c)] =
          0.5f +
          0.5f * std::sin(static_cast<float>(c) * 0.2f) * std::cos(static_cast<float>(r) * 0.15f);
    }
  }
  SceneObject& terrain = scene.CreateObject("Terrain");
  // Half the terrain's 1000 m each way, so that its middle lies under the aeroplane.
  terrain.GetTransform().SetPosition({-500, 0, -500});
  terrain.AddComponent<platform::physics::HeightfieldCollider>().SetHeights(POINTS, POINTS, heights,
                                                                            {1000, 30, 1000});
  SceneObject* plane = engine.Loader().InstantiatePrefab(scene, "Aeroplane", {0, 80, 0},
                                                         platform::math::QUAT_IDENTITY);
  auto* model = plane->GetComponent<flight::AeroplaneController>();
  plane->GetComponent<platform::physics::RigidBody>()->SetVelocity({0, 0, 30});
  for (int i = 0; i < 3; ++i) engine.RunFrame(1.0 / 60.0);
  for (auto _ : state) model->Move(0.2f, -0.1f, 0.0f, 1.0f, false);
  benchmark::DoNotOptimize(model->Altitude());
}
BENCHMARK(BM_MoveWithAltitudeRay)->Unit(benchmark::kNanosecond);

}  // namespace

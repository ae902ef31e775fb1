// The window's frame on Level1 in flight: a full frame (3D view, post-effects, canvas,
// swap) at 1280x720 (HIGH and LOW), 1920x1080 and 640x360, with the camera's
// post-effects on and off, beside a bare frame that only clears the 3D view, runs the
// same post chain and swaps. Counters: the frame's draw calls (3D view and canvas), the
// post chain's passes, the game's own CPU submission time (this thread's CPU time inside
// the scene's and the canvas's draw calls), and the 99th percentile frame. Goals: full
// frame at most 1.3x the bare frame, at most 200 draw calls, at most 1 ms of submission,
// HIGH at 1280x720 under 16.7 ms (p99 under 20 ms), 1920x1080 under 22 ms, LOW at least
// 1.5x cheaper than HIGH. A hidden window; run from a release build.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "flight/AeroplaneController.hpp"
#include "levelflow/StartLevelController.hpp"
#include "platform/app/PlatformServices.hpp"
#include "platform/app/SystemOrder.hpp"
#include "platform/app/WindowedRunner.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/BloomEffect.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ColorCorrectionEffect.hpp"
#include "platform/render/NoiseAndScratchesEffect.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/Screen.hpp"
#include "play/Autopilot.hpp"

using namespace pw;
using namespace pw::platform;

namespace {

constexpr double FRAME = 1.0 / 60.0;
/// Seconds of play before measuring: Play is clicked and the aeroplane is airborne.
constexpr double WARM_UP_SECONDS = 8.0;

/// Level1 flown by the autopilot in a hidden window of one size.
class Flight {
 public:
  Flight(int w, int h) : width(w), height(h), engine(PW_BENCH_CONTENT_DIR) {
    core::Log::SetConsoleEnabled(false);  // the autopilot's resets are not the figures
    render::Screen::SetVSyncCount(0);     // frames as fast as they come
    services = std::make_unique<app::PlatformServices>(engine);
    runner = std::make_unique<app::WindowedRunner>(engine, *services);
    app::WindowSetup setup;
    setup.width = w;
    setup.height = h;
    setup.hidden = true;
    setup.contentDir = PW_BENCH_CONTENT_DIR;
    core::Result<void> ready = runner->Open(setup);
    if (ready.ok()) ready = engine.LoadBuildList();
    if (ready.ok()) ready = engine.LoadSceneNow("Level1");
    if (!ready.ok()) {
      error = ready.Error();
      return;
    }
    autopilot = std::make_unique<play::Autopilot>(engine);
    engine.AddSystem(*autopilot, app::SystemOrder::PLAYERS);
    // Taking off needs no pictures: the warm-up runs without the renderer.
    engine.RemoveSystem(runner->Renderer());
    while (core::Time::RealTimeExact() < WARM_UP_SECONDS) engine.RunFrame(FRAME);
    engine.AddSystem(runner->Renderer(), app::SystemOrder::RENDERER);
    const auto* plane = engine.ActiveScene()->FindFirst<flight::AeroplaneController>();
    const auto* start = engine.ActiveScene()->FindFirst<levelflow::StartLevelController>();
    if (start == nullptr || !start->levelStarted()) error = "the level did not start";
    if (plane == nullptr || plane->Altitude() < 2) error = "the aeroplane is not airborne";
  }
  ~Flight() {
    autopilot.reset();
    runner.reset();
    services.reset();
  }

  /// Turns the camera's post-effects on or off.
  void SetPostEffects(bool on) {
    render::Camera* camera = render::Camera::Main();
    if (camera == nullptr) return;
    core::SceneObject& owner = camera->Owner();
    if (auto* c = owner.GetComponent<render::BloomEffect>()) c->SetEnabled(on);
    if (auto* c = owner.GetComponent<render::ColorCorrectionEffect>()) c->SetEnabled(on);
    if (auto* c = owner.GetComponent<render::NoiseAndScratchesEffect>()) c->SetEnabled(on);
  }

  int width;
  int height;
  std::string error;
  core::Engine engine;
  std::unique_ptr<app::PlatformServices> services;
  std::unique_ptr<app::WindowedRunner> runner;
  std::unique_ptr<play::Autopilot> autopilot;
};

/// One flight for the size in use; another size starts a new one.
Flight& FlightAt(int width, int height) {
  static std::unique_ptr<Flight> flight;
  if (!flight || flight->width != width || flight->height != height) {
    flight.reset();
    flight = std::make_unique<Flight>(width, height);
  }
  return *flight;
}

void BM_Frame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const bool post = state.range(2) != 0;
  const bool bare = state.range(3) != 0;
  const int quality = static_cast<int>(state.range(4));
  Flight& f = FlightAt(width, height);
  if (!f.error.empty()) {
    state.SkipWithError(f.error.c_str());
    return;
  }
  render::QualitySettings::SetQualityLevel(quality);
  app::GameRenderer& renderer = f.runner->Renderer();
  renderer.drawContent = !bare;
  f.SetPostEffects(post);
  f.runner->Frame(FRAME);  // settles the targets for this setting
  glFinish();
  double drawCalls = 0;
  double submit = 0;
  double passes = 0;
  std::vector<double> frames;
  frames.reserve(4096);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    f.runner->Frame(FRAME);
    glFinish();  // the frame is done, not only queued
    frames.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    drawCalls += renderer.LastFrame().drawCalls;
    submit += renderer.LastFrame().submitSeconds;
    passes += renderer.LastFrame().postPasses;
  }
  renderer.drawContent = true;
  f.SetPostEffects(true);
  render::QualitySettings::SetQualityLevel(render::QualitySettings::HIGH);
  const double n = static_cast<double>(state.iterations());
  state.counters["draw_calls"] = drawCalls / n;
  state.counters["submit_ms"] = submit / n * 1e3;
  state.counters["post_passes"] = passes / n;
  if (!frames.empty()) {
    auto p99 = frames.begin() + static_cast<std::ptrdiff_t>(frames.size() * 99 / 100);
    std::nth_element(frames.begin(), p99, frames.end());
    state.counters["p99_ms"] = *p99 * 1e3;
  }
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"w", "h", "post", "bare", "q"});
  constexpr int HIGH = render::QualitySettings::HIGH;
  constexpr int LOW = render::QualitySettings::LOW;
  for (int quality : {HIGH, LOW}) {
    for (int post : {1, 0}) {
      for (int bare : {0, 1}) b->Args({1280, 720, post, bare, quality});
    }
  }
  for (int quality : {HIGH, LOW}) {
    for (int bare : {0, 1}) b->Args({1920, 1080, 1, bare, quality});
  }
  for (int bare : {0, 1}) b->Args({640, 360, 1, bare, HIGH});
}
BENCHMARK(BM_Frame)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace

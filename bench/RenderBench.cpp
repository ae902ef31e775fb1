// The window's frame on a level in flight (Level1 unless `level:N` says another): a full
// frame (3D view, post-effects, canvas, swap) at 1280x720 (HIGH and LOW), 1920x1080 and
// 640x360, with the camera's post-effects on and off, beside a bare frame that only
// clears the 3D view, runs the same post chain and swaps. Counters: the frame's draw
// calls (3D view and canvas) and triangles, the post chain's passes, the game's own CPU
// submission time (this thread's CPU time inside the scene's and the canvas's draw
// calls), the 99th percentile frame and the heap allocations of a steady frame. Goals:
// full frame at most 1.3x the bare frame, at most 200 draw calls, at most 1 ms of
// submission, HIGH at 1280x720 under 16.7 ms (p99 under 20 ms), 1920x1080 under 22 ms,
// LOW at least 1.5x cheaper than HIGH, 0 allocations.
//
// BM_Passes: the same frame with the GL work finished after each pass (the shadow map,
// the meshes, the ground, ... the bloom, the final pass, the canvas, the swap), each
// pass's milliseconds as a counter: where the frame goes. The finishing costs a little
// of its own, so the passes add up to more than BM_Frame's frame.
//
// PW_BENCH_SHOTS=DIR saves a frame before each benchmark's measured ones as
// DIR/levelL-WxH-qQ[-nopost][-bare].png (seeded, the same moment of flight), to compare the
// pictures of two builds. A hidden window; run from a release build.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "AllocationCounter.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "flight/AeroplaneController.hpp"
#include "levelflow/StartLevelController.hpp"
#include "platform/app/PlatformServices.hpp"
#include "platform/app/Replay.hpp"
#include "platform/app/SystemOrder.hpp"
#include "platform/app/WindowedRunner.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Random.hpp"
#include "platform/render/BloomEffect.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ColorCorrectionEffect.hpp"
#include "platform/render/NoiseAndScratchesEffect.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/Screen.hpp"
#include "platform/render/gl/PassProbe.hpp"
#include "play/Autopilot.hpp"

using namespace pw;
using namespace pw::platform;

namespace {

constexpr double FRAME = 1.0 / 60.0;
/// Seconds of play before measuring: Play is clicked and the aeroplane is airborne.
constexpr double WARM_UP_SECONDS = 8.0;
constexpr std::uint64_t SEED = 20;
/// Frames drawn before measuring a setting.
constexpr int SETTLE_FRAMES = 30;

/// A level flown by the autopilot in a hidden window of one size.
class Flight {
 public:
  Flight(int w, int h, int levelNumber)
      : width(w), height(h), level(levelNumber), engine(PW_BENCH_CONTENT_DIR) {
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
    // A window's run is recorded in memory, as the game does (for a save of the replay).
    recorder = app::ReplayRecorder::InMemory(app::ReplayHeader{});
    runner->SetRecorder(recorder.get());
    math::Random::Seed(SEED);
    if (ready.ok()) ready = engine.LoadBuildList();
    if (ready.ok()) ready = engine.LoadSceneNow("Level" + std::to_string(level));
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
    if (runner) runner->SetRecorder(nullptr);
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
  int level;
  std::string error;
  core::Engine engine;
  std::unique_ptr<app::PlatformServices> services;
  std::unique_ptr<app::WindowedRunner> runner;
  std::unique_ptr<app::ReplayRecorder> recorder;
  std::unique_ptr<play::Autopilot> autopilot;
};

/// One flight for the size and level in use; another starts a new one.
Flight& FlightAt(int width, int height, int level) {
  static std::unique_ptr<Flight> flight;
  if (!flight || flight->width != width || flight->height != height || flight->level != level) {
    flight.reset();
    flight = std::make_unique<Flight>(width, height, level);
  }
  return *flight;
}

/// Sets the benchmark's quality, post-effects and bare frame, runs one frame to settle the
/// targets, and saves it as a picture when PW_BENCH_SHOTS names a folder.
Flight* Prepare(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const bool post = state.range(2) != 0;
  const bool bare = state.range(3) != 0;
  const int quality = static_cast<int>(state.range(4));
  const int level = static_cast<int>(state.range(5));
  Flight& f = FlightAt(width, height, level);
  if (!f.error.empty()) {
    state.SkipWithError(f.error.c_str());
    return nullptr;
  }
  render::QualitySettings::SetQualityLevel(quality);
  f.runner->Renderer().drawContent = !bare;
  f.SetPostEffects(post);
  // Settles the targets for this setting, and lets the driver build the shader variants
  // of its state (llvmpipe compiles one with LLVM, allocating, at the first draw that
  // needs it) and the renderer's lists grow to the view.
  for (int i = 0; i < SETTLE_FRAMES; ++i) f.runner->Frame(FRAME);
  if (const char* dir = std::getenv("PW_BENCH_SHOTS"); dir != nullptr && dir[0] != '\0') {
    const std::string name = "level" + std::to_string(level) + "-" + std::to_string(width) + "x" +
                             std::to_string(height) + "-q" + std::to_string(quality) +
                             (post ? "" : "-nopost") + (bare ? "-bare" : "");
    f.runner->ScreenshotAt(std::string(dir) + "/" + name + ".png", core::Time::RealTimeExact());
    f.runner->Frame(FRAME);
  }
  glFinish();
  return &f;
}

void Restore(Flight& f) {
  f.runner->Renderer().drawContent = true;
  f.SetPostEffects(true);
  render::QualitySettings::SetQualityLevel(render::QualitySettings::HIGH);
}

void BM_Frame(benchmark::State& state) {
  Flight* flight = Prepare(state);
  if (flight == nullptr) return;
  Flight& f = *flight;
  app::GameRenderer& renderer = f.runner->Renderer();
  double drawCalls = 0;
  double triangles = 0;
  double submit = 0;
  double passes = 0;
  std::vector<double> frames;
  frames.reserve(1 << 16);
  const long long allocationsBefore = pw::bench::AllocationCount();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    f.runner->Frame(FRAME);
    glFinish();  // the frame is done, not only queued
    frames.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    drawCalls += renderer.LastFrame().drawCalls;
    triangles += renderer.LastFrame().triangles;
    submit += renderer.LastFrame().submitSeconds;
    passes += renderer.LastFrame().postPasses;
  }
  const long long allocations = pw::bench::AllocationCount() - allocationsBefore;
  Restore(f);
  const double n = static_cast<double>(state.iterations());
  state.counters["draw_calls"] = drawCalls / n;
  state.counters["triangles"] = triangles / n;
  state.counters["submit_ms"] = submit / n * 1e3;
  state.counters["post_passes"] = passes / n;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
  if (!frames.empty()) {
    auto p99 = frames.begin() + static_cast<std::ptrdiff_t>(frames.size() * 99 / 100);
    std::nth_element(frames.begin(), p99, frames.end());
    state.counters["p99_ms"] = *p99 * 1e3;
  }
}

/// The passes of the frame being measured, in the order they come, and their seconds.
struct PassTimes {
  static constexpr std::size_t MAX = 24;
  std::array<const char*, MAX> names{};
  std::array<double, MAX> seconds{};
  std::size_t count = 0;
  std::size_t next = 0;
  std::chrono::steady_clock::time_point last;

  void Start() {
    next = 0;
    last = std::chrono::steady_clock::now();
  }
  void End(const char* pass) {
    glFinish();
    const auto now = std::chrono::steady_clock::now();
    // A pass is found by its place in the frame; a frame that runs other passes (the
    // shadow map comes and goes) looks its name up.
    std::size_t i = next;
    if (i >= count || names[i] != pass) {
      i = 0;
      while (i < count && names[i] != pass) ++i;
      if (i == count && count < MAX) names[count++] = pass;
    }
    if (i < count) seconds[i] += std::chrono::duration<double>(now - last).count();
    next = i + 1;
    last = now;
  }
};
PassTimes g_passes;

void BM_Passes(benchmark::State& state) {
  Flight* flight = Prepare(state);
  if (flight == nullptr) return;
  Flight& f = *flight;
  g_passes = PassTimes{};
  render::gl::PassProbe::SetListener([](const char* pass) { g_passes.End(pass); });
  for (auto _ : state) {
    g_passes.Start();
    f.runner->Frame(FRAME);
    g_passes.End("swap");
  }
  render::gl::PassProbe::SetListener(nullptr);
  Restore(f);
  const double n = static_cast<double>(state.iterations());
  for (std::size_t i = 0; i < g_passes.count; ++i) {
    std::string name = g_passes.names[i];
    std::replace(name.begin(), name.end(), ' ', '_');
    state.counters[name + "_ms"] = g_passes.seconds[i] / n * 1e3;
  }
}

constexpr int HIGH = render::QualitySettings::HIGH;
constexpr int LOW = render::QualitySettings::LOW;
const char* const ARGS[] = {"w", "h", "post", "bare", "q", "level"};

void Sizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({std::begin(ARGS), std::end(ARGS)});
  for (int quality : {HIGH, LOW}) {
    for (int post : {1, 0}) {
      for (int bare : {0, 1}) b->Args({1280, 720, post, bare, quality, 1});
    }
  }
  for (int quality : {HIGH, LOW}) {
    for (int bare : {0, 1}) b->Args({1920, 1080, 1, bare, quality, 1});
  }
  for (int bare : {0, 1}) b->Args({640, 360, 1, bare, HIGH, 1});
  // The other levels at 1280x720 and full screen, full frames (the bare frame does not
  // depend on the level).
  for (int level : {2, 3}) {
    for (int quality : {HIGH, LOW}) b->Args({1280, 720, 1, 0, quality, level});
    b->Args({1920, 1080, 1, 0, HIGH, level});
  }
}
BENCHMARK(BM_Frame)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

void PassSizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({std::begin(ARGS), std::end(ARGS)});
  for (int level : {1, 2, 3}) {
    for (int quality : {HIGH, LOW}) b->Args({1280, 720, 1, 0, quality, level});
  }
}
BENCHMARK(BM_Passes)->Apply(PassSizes)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace

// The headless frame of a real level in flight against the floor of its physics:
//
// - BM_LevelFrame/level:N: one headless frame (every system and component of the game,
//   no window) of LevelN in flight, the pilot's axes played back from a flight the
//   autopilot made, so its choices are not in the figure. Counters: heap allocations per
//   frame (goal 0), physics steps per frame, and us_per_step, the frame's time per physics
//   step (the frame runs at 60 Hz, the physics at its fixed step).
// - BM_BareStep/level:N: the same level's physics world (at the same moment of flight)
//   stepped by Bullet alone, nothing of the game around it: the floor. Goal: us_per_step
//   of the level frame at most 3 times the bare step.
//
// Run from a release build (bench/README.md).
#include <benchmark/benchmark.h>

#include "AllocationCounter.hpp"

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "flight/AeroplaneController.hpp"
#include "levelflow/StartLevelController.hpp"
#include "platform/app/PlatformServices.hpp"
#include "platform/app/SystemOrder.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/VirtualInput.hpp"
#include "platform/math/Random.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "play/Autopilot.hpp"

using namespace pw;
using namespace pw::platform;

namespace {

constexpr double FRAME = 1.0 / 60.0;
/// Seconds from the level's load to the flight measured: Play is clicked, the aeroplane
/// has taken off and flies toward its first spheres.
constexpr double WARM_UP_SECONDS = 12.0;
/// Frames of the autopilot's flight recorded and played back.
constexpr int TAPE_FRAMES = 60 * 40;
constexpr std::uint64_t SEED = 20;

const char* const AXES[] = {"Roll", "Pitch", "Yaw"};

/// The pilot's axes of each frame, as the autopilot held them.
struct AxisFrame {
  std::array<float, 3> axes{};
  bool brakes = false;
};

/// Plays recorded axes back, one frame of the tape per frame, at the players' place.
class TapePlayer : public core::EngineSystem {
 public:
  explicit TapePlayer(const std::vector<AxisFrame>& tape) : _tape(tape) {}
  void BeforeFrame(core::Scene&) override {
    const AxisFrame& f = _tape[_next < _tape.size() ? _next : _tape.size() - 1];
    for (std::size_t i = 0; i < 3; ++i) input::VirtualInput::SetVirtualAxis(AXES[i], f.axes[i]);
    input::VirtualInput::SetVirtualButton("Brakes", f.brakes);
    _next++;
  }
  bool Done() const { return _next >= _tape.size(); }
  void Rewind() { _next = 0; }

 private:
  const std::vector<AxisFrame>& _tape;
  std::size_t _next = 0;
};

/// One level, headless, with the platform services and the autopilot's axes.
class Level {
 public:
  explicit Level(int level) : _level(level), _engine(PW_BENCH_CONTENT_DIR) {
    core::Log::SetConsoleEnabled(false);  // the autopilot's resets are not the figures
    _services = std::make_unique<app::PlatformServices>(_engine);
    _autopilot = std::make_unique<play::Autopilot>(_engine);
    const core::Result<void> list = _engine.LoadBuildList();
    if (!list.ok()) error = list.Error();
  }
  ~Level() {
    if (_tapePlayer) _engine.RemoveSystem(*_tapePlayer);
    _tapePlayer.reset();
    _autopilot.reset();
    _services.reset();
  }

  /// Loads the level afresh and lets the autopilot fly it to the measured moment.
  void Start() {
    if (!error.empty()) return;
    if (_tapePlayer) _engine.RemoveSystem(*_tapePlayer);
    _engine.RemoveSystem(*_autopilot);
    _engine.AddSystem(*_autopilot, app::SystemOrder::PLAYERS);
    math::Random::Seed(SEED);
    const core::Result<void> loaded = _engine.LoadSceneNow("Level" + std::to_string(_level));
    if (!loaded.ok()) {
      error = loaded.Error();
      return;
    }
    const double until = core::Time::RealTimeExact() + WARM_UP_SECONDS;
    while (core::Time::RealTimeExact() < until) _engine.RunFrame(FRAME);
    const auto* start = Scene().FindFirst<levelflow::StartLevelController>();
    const auto* plane = Scene().FindFirst<flight::AeroplaneController>();
    if (start == nullptr || !start->levelStarted()) error = "the level did not start";
    if (plane == nullptr || plane->Altitude() < 2) {
      error = "the aeroplane is not airborne (altitude " +
              (plane ? std::to_string(plane->Altitude()) : std::string("none")) + ")";
    }
  }

  /// Records the autopilot's axes for the tape's length, then starts again from the same
  /// moment with the tape in the autopilot's place.
  void RecordTape() {
    Start();
    _tape.clear();
    for (int i = 0; i < TAPE_FRAMES && error.empty(); ++i) {
      _engine.RunFrame(FRAME);
      AxisFrame f;
      for (std::size_t a = 0; a < 3; ++a) f.axes[a] = input::VirtualInput::GetAxis(AXES[a]);
      f.brakes = input::VirtualInput::GetButton("Brakes");
      _tape.push_back(f);
    }
    _tapePlayer = std::make_unique<TapePlayer>(_tape);
    Restart();
  }

  /// Back to the moment the tape starts, the tape playing.
  void Restart() {
    Start();
    _engine.RemoveSystem(*_autopilot);
    _tapePlayer->Rewind();
    _engine.AddSystem(*_tapePlayer, app::SystemOrder::PLAYERS);
  }

  void Frame() { _engine.RunFrame(FRAME); }
  bool TapeDone() const { return _tapePlayer->Done(); }
  core::Scene& Scene() { return *_engine.ActiveScene(); }
  physics::PhysicsSystem& Physics() { return _services->Physics(); }
  int Number() const { return _level; }

  std::string error;

 private:
  int _level;
  core::Engine _engine;
  std::unique_ptr<app::PlatformServices> _services;
  std::unique_ptr<play::Autopilot> _autopilot;
  std::vector<AxisFrame> _tape;
  std::unique_ptr<TapePlayer> _tapePlayer;
};

/// One level at a time: the engine is a process's; another level starts a new one.
Level& LevelAt(int number) {
  static std::unique_ptr<Level> level;
  if (!level || level->Number() != number) {
    level.reset();
    level = std::make_unique<Level>(number);
    level->RecordTape();
  }
  return *level;
}

void BM_LevelFrame(benchmark::State& state) {
  Level& level = LevelAt(static_cast<int>(state.range(0)));
  if (!level.error.empty()) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  level.Restart();
  long long allocations = 0;
  std::int64_t steps = 0;
  double seconds = 0;
  for (auto _ : state) {
    if (level.TapeDone()) {
      state.PauseTiming();
      level.Restart();
      state.ResumeTiming();
    }
    const long long allocationsBefore = bench::AllocationCount();
    const std::int64_t stepsBefore = level.Physics().StepCount();
    const auto start = std::chrono::steady_clock::now();
    level.Frame();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    steps += level.Physics().StepCount() - stepsBefore;
    allocations += bench::AllocationCount() - allocationsBefore;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  state.counters["steps_per_frame"] = static_cast<double>(steps) / frames;
  state.counters["us_per_step"] = steps > 0 ? seconds / static_cast<double>(steps) * 1e6 : 0;
}
BENCHMARK(BM_LevelFrame)->ArgName("level")->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

void BM_BareStep(benchmark::State& state) {
  Level& level = LevelAt(static_cast<int>(state.range(0)));
  if (!level.error.empty()) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  level.Restart();
  const float step = core::Time::FixedDeltaTime();
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    level.Physics().StepBulletAlone(level.Scene(), step);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["us_per_step"] = seconds / static_cast<double>(state.iterations()) * 1e6;
}
BENCHMARK(BM_BareStep)->ArgName("level")->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

}  // namespace

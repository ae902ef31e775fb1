// DynamicResolution: stepping the resolution with the frame time.
#include "ui/DynamicResolution.hpp"

#include <string>

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/Screen.hpp"

namespace pw::ui {

using namespace platform::core;
using platform::render::Screen;

// Each check looks at a single frame's time, and the scale moves by a fixed ScaleStep rather than
// in proportion to the miss.
PW_DEFINE_COMPONENT(DynamicResolution)

namespace {
constexpr float CHECK_INTERVAL = 0.5f;
constexpr int TARGET_FRAME_RATE = 60;
}  // namespace

// Only the first bad setting is reported. The float checks are negated comparisons, so a NaN is
// refused as well.
void DynamicResolution::OnCreate() {
  std::string problem;
  if (MinFPS <= 0) {
    problem = "MinFPS " + std::to_string(MinFPS) + " is not above 0";
  } else if (MaxFPS <= 0) {
    problem = "MaxFPS " + std::to_string(MaxFPS) + " is not above 0";
  } else if (!(MinScale > 0.0f && MinScale <= 1.0f)) {
    problem = "MinScale " + std::to_string(MinScale) + " is not in (0, 1]";
  } else if (!(ScaleStep > 0.0f)) {
    problem = "ScaleStep " + std::to_string(ScaleStep) + " is not above 0";
  }
  if (problem.empty()) return;
  Log::Error("DynamicResolution on '" + Owner().Path() + "': " + problem +
             "; the resolution stays as it is");
  // OnStart and OnUpdate test this flag too, so enabling the component again later does not start
  // it with refused limits.
  _refused = true;
  SetEnabled(false);
}

void DynamicResolution::OnStart() {
  if (_refused) return;
  Screen::SetVSyncCount(0);
  Screen::SetTargetFrameRate(TARGET_FRAME_RATE);
  // The native size, not the current one: an earlier scene may have lowered that.
  MainRes = {static_cast<float>(Screen::NativeWidth()), static_cast<float>(Screen::NativeHeight())};
  // With the defaults, 40 gives 0.025 s and 55 gives about 0.0182 s. A frame time between the two
  // changes nothing, which keeps the scale from swinging back and forth.
  MinFPSS = 1.0f / static_cast<float>(MinFPS);
  MaxFPSS = 1.0f / static_cast<float>(MaxFPS);
  DelayTime = Delay;
  _sceneStart = Time::ScaledTimeExact();
}

void DynamicResolution::OnUpdate() {
  if (_refused) return;
  // Subtracted as doubles and only then narrowed, so the result stays fine-grained however large
  // the clock has grown.
  const auto sinceStart = static_cast<float>(Time::ScaledTimeExact() - _sceneStart);
  if (!(sinceStart > DelayTime)) return;
  const float dt = Time::DeltaTime();
  if (dt > MinFPSS) {
    if (CurScale > MinScale) {
      CurScale -= ScaleStep;
      Apply();
    }
  } else if (CurScale < 1.0f && dt < MaxFPSS) {
    CurScale += ScaleStep;
    Apply();
  }
  // Moved on even when no step was taken, so checks keep their spacing.
  DelayTime = sinceStart + CHECK_INTERVAL;
}

void DynamicResolution::Apply() const {
  // Truncated towards zero; a phone is always full screen, a desktop keeps its window mode.
  const auto width = static_cast<int>(CurScale * MainRes.x);
  const auto height = static_cast<int>(CurScale * MainRes.y);
  Screen::SetResolution(width, height, Screen::FullScreen());
}

}  // namespace pw::ui

// Keeps the frame rate up: while frames come slower than MinFPS it lowers the render
// resolution by ScaleStep of the display's native size, down to MinScale, and while they
// come faster than MaxFPS it raises it again, up to the native size; at most one step
// every half second of scaled time, and none before Delay seconds of scaled time since
// the scene started. Each scene starts again from the native size, so scenes in a row do
// not lower it further. Limits of 0 or less, a MinScale outside (0, 1] or a ScaleStep of
// 0 or less are refused when the scene loads (one error line; the component stays off).
// Main thread only.
#pragma once

#include "platform/core/TypeRegistry.hpp"
#include "platform/math/Types.hpp"

namespace pw::ui {

class DynamicResolution : public platform::core::Component {
  PW_COMPONENT(DynamicResolution)
 public:
  /// The native width and height in pixels, taken when the component starts.
  platform::math::Vec2 MainRes{0.0f, 0.0f};
  /// The share of the native size rendered now.
  float CurScale = 1.0f;
  float MinScale = 0.5f;
  float ScaleStep = 0.05f;
  /// Below this frame rate the resolution goes down.
  int MinFPS = 40;
  /// Above this frame rate it goes up.
  int MaxFPS = 55;
  /// 1 / MinFPS and 1 / MaxFPS in seconds, worked out when the component starts.
  float MinFPSS = 0.0f;
  float MaxFPSS = 0.0f;
  /// Seconds of scaled time after the scene's start before the first check.
  float Delay = 0.0f;
  /// Seconds of scaled time since the scene's start after which the next check may run.
  float DelayTime = 0.0f;

  static void Describe(platform::core::TypeBuilder<DynamicResolution>& t) {
    t.Field("CurScale", &DynamicResolution::CurScale)
        .Field("MinScale", &DynamicResolution::MinScale)
        .Field("ScaleStep", &DynamicResolution::ScaleStep)
        .Field("MinFPS", &DynamicResolution::MinFPS)
        .Field("MaxFPS", &DynamicResolution::MaxFPS)
        .Field("Delay", &DynamicResolution::Delay);
  }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Apply() const;

  double _sceneStart = 0.0;
  bool _refused = false;
};

}  // namespace pw::ui

// A pilot that plays as a person would, through the same paths a player uses: it clicks
// "PlayButton" through the pointer path, flies with the named axes "Roll", "Pitch", "Yaw"
// and "Brakes" toward the nearest sphere still to collect, keeps clear of the ground with
// the altitude and a look-ahead ray, and clicks "ReviveButton" when the run has failed.
// It runs as a platform service at the start of each frame (paperwing --autopilot).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/math/Types.hpp"

namespace pw::platform::app {

class Autopilot : public core::EngineSystem {
 public:
  /// Adds itself to the engine; removes itself when destroyed.
  explicit Autopilot(core::Engine& engine);
  ~Autopilot() override;
  Autopilot(const Autopilot&) = delete;
  Autopilot& operator=(const Autopilot&) = delete;

  void BeforeFrame(core::Scene& scene) override;
  void SceneLoaded(core::Scene& scene) override;

  /// Real seconds after a scene loads before Play is first clicked (the menu is looked
  /// at); clicks go on each frame until Play takes one.
  static constexpr double PLAY_DELAY_SECONDS = 1.0;
  /// Metres above the ground below which the pilot climbs away.
  static constexpr float SAFE_ALTITUDE = 18;
  /// Metres ahead along the flight path that must be clear of terrain and obstacles.
  static constexpr float LOOK_AHEAD = 90;
  /// Scaled seconds spent on one sphere before trying the others first for a while.
  static constexpr float GIVE_UP_SECONDS = 40;
  static constexpr float SKIP_SECONDS = 30;

 private:
  void Click(core::Scene& scene, const char* name);
  void Fly(core::Scene& scene);
  static void Hold(const char* axis, float value);

  core::Engine& _engine;
  double _sceneLoadedAt = 0;
  bool _playClicked = false;
  double _lastReviveClick = -10;
  bool _extending = false;                   // flying away from a sphere too close to turn onto
  const core::Component* _target = nullptr;  // compared only, never dereferenced
  float _targetSince = 0;
  struct Skip {
    const core::Component* sphere;
    float until;
  };
  std::vector<Skip> _skipped;  // spheres circled too long, left for later
};

}  // namespace pw::platform::app

// A pilot that plays as a person would, through the same paths a player uses: it clicks
// "PlayButton" through the pointer path, flies with the named axes "Roll", "Pitch", "Yaw"
// and "Brakes" toward the nearest sphere still to collect, keeps clear of the ground with
// the altitude and a look-ahead ray, and clicks "ReviveButton" when the run has failed.
// One of the game's player systems: it plays at the start of each frame, right after the
// input step (platform/app/SystemOrder.hpp; paperwing --autopilot).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"

namespace pw::play {

class Autopilot : public platform::core::EngineSystem {
 public:
  /// Registers the virtual axes it holds; takes itself out of the engine when it goes
  /// (whoever made it adds it).
  explicit Autopilot(platform::core::Engine& engine);
  ~Autopilot() override;
  Autopilot(const Autopilot&) = delete;
  Autopilot& operator=(const Autopilot&) = delete;

  void BeforeFrame(platform::core::Scene& scene) override;
  void SceneLoaded(platform::core::Scene& scene) override;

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
  void Click(platform::core::Scene& scene, const char* name);
  void Fly(platform::core::Scene& scene);
  static void Hold(const char* axis, float value);

  platform::core::Engine& _engine;
  double _sceneLoadedAt = 0;
  bool _playClicked = false;
  double _lastReviveClick = -10;
  bool _extending = false;  // flying away from a sphere too close to turn onto
  const platform::core::Component* _target = nullptr;  // compared only, never dereferenced
  float _targetSince = 0;
  struct Skip {
    const platform::core::Component* sphere;
    float until;
  };
  std::vector<Skip> _skipped;  // spheres circled too long, left for later
};

}  // namespace pw::play

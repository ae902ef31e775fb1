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
#include "platform/core/Object.hpp"

namespace pw::flight {
class AeroplaneController;
class AirplaneUserControl;
}  // namespace pw::flight
namespace pw::levelflow {
class StartLevelController;
}
namespace pw::pickups {
class PickupSphere;
}
namespace pw::platform::physics {
class RigidBody;
class WheelCollider;
}  // namespace pw::platform::physics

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
  void Fly();
  static void Hold(const char* axis, float value);
  /// Finds again what the pilot looks at (the level start, the aeroplane and its pilot,
  /// wheels and body, the spheres, the buttons) when the scene's objects changed.
  void Look(platform::core::Scene& scene);
  template <class T>
  static T* FirstActive(const std::vector<platform::core::Ref<T>>& found);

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

  // What the scene holds, in its order, active or not (looked at each frame for being
  // active): found again only when objects or components came or went (Scene::Changes).
  const platform::core::Scene* _lookedAt = nullptr;
  std::uint64_t _changesSeen = 0;
  std::vector<platform::core::Ref<levelflow::StartLevelController>> _starts;
  std::vector<platform::core::Ref<flight::AeroplaneController>> _planes;
  std::vector<platform::core::Ref<flight::AirplaneUserControl>> _pilots;
  std::vector<platform::core::Ref<pickups::PickupSphere>> _spheres;
  std::vector<platform::core::Ref<platform::core::SceneObject>> _playButtons;
  std::vector<platform::core::Ref<platform::core::SceneObject>> _reviveButtons;
  // The wheels and body of the aeroplane they were found on.
  const flight::AeroplaneController* _wheelsOf = nullptr;
  std::vector<platform::core::Ref<platform::physics::WheelCollider>> _wheels;
  platform::core::Ref<platform::physics::RigidBody> _body;
};

}  // namespace pw::play

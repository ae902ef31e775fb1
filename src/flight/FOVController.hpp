// Widens the main camera's field of view with the aeroplane's speed, once per physics
// step: base + base × (maxFovChangeFactor − 1) × speed² / MaxSpeed², not clamped, so an
// aeroplane a little over its speed cap widens the view a little more. Can sit anywhere
// in a level scene; it finds the aeroplane through its pilot input when it starts.
#pragma once

#include "platform/core/Object.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::physics {
class RigidBody;
}
namespace pw::platform::render {
class Camera;
}

namespace pw::flight {

class FOVController : public platform::core::Component {
  PW_COMPONENT(FOVController)
 public:
  /// Field of view at the maximum speed, as a multiple of the starting field of view.
  float maxFovChangeFactor = 1.2f;

  static constexpr const char* MISSING_AIRPLANE_ERROR =
      "SKYFRAME StartLevelSequence: an AeroplaneUserControl component is missing in the scene";

  static void Describe(platform::core::TypeBuilder<FOVController>& t) {
    t.Field("maxFovChangeFactor", &FOVController::maxFovChangeFactor);
  }

  /// The camera's vertical field of view in degrees when this component started.
  float BaseFov() const { return _baseFov; }

 protected:
  void OnStart() override;
  void OnFixedUpdate() override;

 private:
  platform::core::Ref<platform::core::SceneObject> _airplane;
  platform::core::Ref<platform::render::Camera> _mainCamera;
  platform::core::Ref<platform::physics::RigidBody> _airplaneRigidBody;
  float _baseFov = 0;         // degrees
  float _maxFovIncrease = 0;  // degrees added at the maximum speed
  float _maxSpeedSqr = 0;     // (units per second)²
};

}  // namespace pw::flight

// Spins the propeller model in proportion to the flight model's throttle, once per frame.
// Purely visual: it reads the throttle and never touches the flight.
#pragma once

#include "platform/core/Object.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::flight {

class AeroplaneController;

class SimplePropellerAnimator : public platform::core::Component {
  PW_COMPONENT(SimplePropellerAnimator)
 public:
  /// The propeller to spin (its scene object's transform).
  platform::core::Ref<platform::core::SceneObject> propellerModel;
  /// Rotation rate at full throttle; degrees per second = maxRpm × throttle × RPM_TO_DPS.
  float maxRpm = 2000;
  /// Spin about the model's local x axis instead of its local y axis.
  bool rotateAroundX = false;

  /// The game's propeller rate factor: 60, ten times the 6 that turns rpm into degrees
  /// per second, so the blades spin visibly fast.
  static constexpr float RPM_TO_DPS = 60;

  static void Describe(platform::core::TypeBuilder<SimplePropellerAnimator>& t);

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  /// The flight model on the same scene object.
  platform::core::Ref<AeroplaneController> _airplane;
};

}  // namespace pw::flight

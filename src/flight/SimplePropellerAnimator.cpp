// The propeller turns by maxRpm × throttle × frame time × 60 degrees each frame.
#include "flight/SimplePropellerAnimator.hpp"

#include "flight/AeroplaneController.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"

namespace pw::flight {

using namespace platform::core;

// Finds the flight model once at creation, then turns the propeller a little further each frame by
// an angle taken from the current throttle. If either the flight model or the propeller is
// missing, the frame is skipped.
PW_DEFINE_COMPONENT(SimplePropellerAnimator)

void SimplePropellerAnimator::Describe(TypeBuilder<SimplePropellerAnimator>& t) {
  t.Field("propellerModel", &SimplePropellerAnimator::propellerModel)
      .Field("maxRpm", &SimplePropellerAnimator::maxRpm)
      .Field("rotateAroundX", &SimplePropellerAnimator::rotateAroundX);
}

void SimplePropellerAnimator::OnCreate() {
  _airplane = GetComponent<AeroplaneController>();
}

void SimplePropellerAnimator::OnUpdate() {
  AeroplaneController* airplane = _airplane.Get();
  SceneObject* model = propellerModel.Get();
  if (airplane == nullptr || model == nullptr) return;
  // At full throttle, 2000 rpm and a frame of 1/60 s this gives 2000 degrees, five turns and 200
  // degrees more.
  const float degrees = maxRpm * airplane->Throttle() * Time::DeltaTime() * RPM_TO_DPS;
  model->GetTransform().Rotate(rotateAroundX ? Vec3{degrees, 0, 0} : Vec3{0, degrees, 0});
}

}  // namespace pw::flight

// The speed-dependent field of view. Its values are fixed at the start; a change of the
// camera's field of view by anyone else is overwritten at the next physics step.
#include "flight/FOVController.hpp"

#include "flight/AeroplaneController.hpp"
#include "flight/AirplaneUserControl.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/math/Vector.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/render/Camera.hpp"

namespace pw::flight {

using namespace platform::core;
using platform::physics::RigidBody;
using platform::render::Camera;

PW_DEFINE_COMPONENT(FOVController)

void FOVController::OnStart() {
  auto* control = GetScene().FindFirst<AirplaneUserControl>();
  if (control == nullptr) {
    Log::Error(MISSING_AIRPLANE_ERROR);
    return;
  }
  SceneObject& airplane = control->Owner();
  Camera* camera = Camera::Main();
  auto* body = airplane.GetComponent<RigidBody>();
  auto* model = airplane.GetComponent<AeroplaneController>();
  if (camera == nullptr || body == nullptr || model == nullptr) {
    Log::Error(
        "FOVController needs a main camera, and a RigidBody and an AeroplaneController on '" +
        airplane.Path() + "'");
    return;
  }
  _airplane = airplane;
  _mainCamera = camera;
  _baseFov = camera->fieldOfView;
  _maxFovIncrease = _baseFov * (maxFovChangeFactor - 1);
  _airplaneRigidBody = body;
  _maxSpeedSqr = model->MaxSpeed() * model->MaxSpeed();
}

void FOVController::OnFixedUpdate() {
  Camera* camera = _mainCamera.Get();
  RigidBody* body = _airplaneRigidBody.Get();
  if (camera == nullptr || body == nullptr) return;
  // A speed cap of zero would divide by zero: such an aeroplane keeps the base view.
  const float ratio =
      _maxSpeedSqr > 0 ? platform::math::SqrMagnitude(body->Velocity()) / _maxSpeedSqr : 0.0f;
  camera->fieldOfView = _baseFov + _maxFovIncrease * ratio;
}

}  // namespace pw::flight

// The level start sequence and the camera glide.
#include "levelflow/StartLevelController.hpp"

#include "events/UIEventsPublisher.hpp"
#include "flight/AirplaneUserControl.hpp"
#include "levelflow/LevelBroundsTracker.hpp"
#include "levelflow/PauseController.hpp"
#include "pickups/PickupSphere.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Scalar.hpp"
#include "platform/rigs/FollowCameraRig.hpp"

namespace pw::levelflow {

using events::GameActions;
using events::UIEventsPublisher;
using flight::AirplaneUserControl;
using namespace platform::core;
using platform::math::SmoothStep;
using platform::math::Vec3;
using platform::rigs::FollowCameraRig;

PW_DEFINE_COMPONENT(StartLevelController)

void StartLevelController::OnStart() {
  Scene& scene = GetScene();
  _chaseRig = scene.FindFirst<FollowCameraRig>();
  _pivot = scene.Find("Pivot");
  auto* pilot = scene.FindFirst<AirplaneUserControl>();
  if (pilot == nullptr) {
    Log::Warning(
        "SKYFRAME StartLevelSequence: an AeroplaneUserControl component is missing in the scene");
    // Returning here also skips the subscription below, so Play does not reach this component.
    SetEnabled(false);
    return;
  }
  _airplane = &pilot->Owner();
  FollowCameraRig* rig = _chaseRig.Get();
  if (rig == nullptr) {
    Log::Warning("Can't find ChaseRig component in the scene.");
    SetEnabled(false);
    return;
  }
  // Read before it is zeroed: this is the speed the glide ramps back up to, and in the other order
  // the rig would stay at 0.
  _turnSpeed = rig->TurnSpeed();
  rig->SetTurnSpeed(0);
  if (playOnStart) {
    // This branch does not subscribe to Play, so the sequence is started directly and PublishPlay
    // then only informs the other listeners.
    StartLevel();
    if (auto* publisher = scene.FindFirst<UIEventsPublisher>()) publisher->PublishPlay();
  } else {
    UIEventsPublisher::OnPlayEvent.Subscribe(
        GameActions::SimpleAction::Of<&StartLevelController::StartLevel>(this));
    // The fail card's Restart: fly again at once instead of waiting in the menu.
    if (RestartLevelButton::TakePlayOnLoad()) StartRoutine(PlayNextFrame());
  }
}

Routine StartLevelController::PlayNextFrame() {
  co_await WaitSeconds{0};
  // Play may have been pressed during the wait; publishing it again would announce the same start
  // twice.
  if (levelStarted()) co_return;
  if (auto* publisher = GetScene().FindFirst<UIEventsPublisher>()) publisher->PublishPlay();
}

// The event is static and outlives the scene, so the handler has to be withdrawn with the same
// method and object it was subscribed with.
void StartLevelController::OnDeactivate() {
  UIEventsPublisher::OnPlayEvent.Unsubscribe(
      GameActions::SimpleAction::Of<&StartLevelController::StartLevel>(this));
}

void StartLevelController::StartLevel() {
  // A second Play while the sequence runs would restart the glide and re-enable things
  // half-way through; the first sequence carries on instead.
  if (_sequenceRunning || IsDestroying()) return;
  StartRoutine(StartSequence());
}

Routine StartLevelController::StartSequence() {
  // Set before the first wait, so that a Play arriving during any of the waits is turned away by
  // StartLevel.
  _sequenceRunning = true;
  _levelStarted = true;
  Scene& scene = GetScene();
  if (auto* pause = scene.FindFirst<PauseController>()) pause->SetEnabled(true);
  co_await WaitSeconds{Wait(3)};

  if (SceneObject* root = mainMenu.Get()) root->SetActive(false);
  _menuHidden = true;
  // The glide's start point and start time are taken after the wait, as OnUpdate measures from
  // both.
  if (SceneObject* pivot = _pivot.Get()) _initPivotPos = pivot->GetTransform().LocalPosition();
  _isTweeningIn = true;
  _tweenInStartTime = Time::ScaledTime();
  if (FollowCameraRig* rig = _chaseRig.Get()) rig->SetEnabled(true);
  co_await WaitSeconds{Wait(2)};

  // Looked up again because the aeroplane may have gone during the waits since OnStart.
  SceneObject* airplane = _airplane.Get();
  AirplaneUserControl* pilot =
      airplane != nullptr ? airplane->GetComponent<AirplaneUserControl>() : nullptr;
  if (pilot == nullptr) {
    Log::Error("Can't find AirplaneUserControl component on the airplane.");
    // Cleared on this early exit too, otherwise StartLevel would refuse every later call.
    _sequenceRunning = false;
    co_return;
  }
  pilot->SetEnabled(true);
  co_await WaitSeconds{Wait(2)};

  if (enablePickupGrowingOnStart) pickups::PickupSphere::growingEnabled = true;
  _sequenceRunning = false;
}

void StartLevelController::OnUpdate() {
  if (!_isTweeningIn) return;
  // The argument reaches 1 about 7.1 s into the glide (1 / 0.14). The glide therefore outlasts the
  // sequence: with the normal waits, growth is switched on 4 s in, when the argument is only 0.56.
  float p = SmoothStep((Time::ScaledTime() - _tweenInStartTime) * 0.14f);
  _tweenInProgress = p;
  FollowCameraRig* rig = _chaseRig.Get();
  if (rig != nullptr) rig->SetTurnSpeed(p * _turnSpeed);
  SceneObject* pivot = _pivot.Get();
  if (pivot != nullptr) {
    // Clamped so the pivot stays between its two ends. With p at 0.5, a pivot that began at (0, 2,
    // -4) and ends at (0, 10, -15) stands at (0, 6, -9.5), and the rig turns at half speed.
    float f = platform::math::Clamp01(p);
    pivot->GetTransform().SetLocalPosition(_initPivotPos +
                                           (cameraPivotFinalPosition - _initPivotPos) * f);
  }
  // Close enough to the end: the exact final speed and position are set once, and clearing the
  // flag stops further updates from overwriting them.
  if (p > 0.99f) {
    _isTweeningIn = false;
    if (rig != nullptr) rig->SetTurnSpeed(_turnSpeed);
    if (pivot != nullptr) pivot->GetTransform().SetLocalPosition(cameraPivotFinalPosition);
  }
}

}  // namespace pw::levelflow

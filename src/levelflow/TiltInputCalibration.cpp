// The tilt's neutral position: after Play, at each resume, and on the recentre control.
#include "levelflow/TiltInputCalibration.hpp"

#include <algorithm>

#include "events/UIEventsPublisher.hpp"
#include "flight/ControlsPrefs.hpp"
#include "levelflow/PauseController.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/input/DeviceInput.hpp"

namespace pw::levelflow {

using namespace platform::core;
using flight::ControlsPrefs;
using platform::input::TiltInput;

PW_DEFINE_COMPONENT(TiltInputCalibration)

namespace {
using PlayHandler = pw::events::GameActions::SimpleAction;
using UnPauseHandler = PauseController::OnUnPauseAction;
}  // namespace

// Play leads to the delayed calibration and a resume to the immediate one. Returning early leaves
// _subscribed false, so OnDisable won't unsubscribe handlers that were never added.
void TiltInputCalibration::OnEnable() {
  if (!calibrationTarget) {
    Log::Error(Owner().Path() +
               ": TiltInputCalibration needs a calibrationTarget (a TiltInput); it is off");
    SetEnabled(false);
    return;
  }
  pw::events::UIEventsPublisher::OnPlayEvent.Subscribe(
      PlayHandler::Of<&TiltInputCalibration::CalibrateDelayed>(this));
  PauseController::OnUnPauseEvent.Subscribe(
      UnPauseHandler::Of<&TiltInputCalibration::Calibrate>(this));
  _subscribed = true;
}

// The handlers are rebuilt from the same methods and object as in OnEnable; the two lists must
// stay matched.
void TiltInputCalibration::OnDisable() {
  if (_subscribed) {
    pw::events::UIEventsPublisher::OnPlayEvent.Unsubscribe(
        PlayHandler::Of<&TiltInputCalibration::CalibrateDelayed>(this));
    PauseController::OnUnPauseEvent.Unsubscribe(
        UnPauseHandler::Of<&TiltInputCalibration::Calibrate>(this));
    _subscribed = false;
  }
  StopRunning();
}

// Copied at each update, so a sensitivity changed in the preferences takes effect without an
// event.
void TiltInputCalibration::OnUpdate() {
  if (TiltInput* target = calibrationTarget.Get()) {
    target->fullTiltAngle = static_cast<float>(ControlsPrefs::TiltFullAngle());
  }
}

void TiltInputCalibration::CalibrateDelayed() {
  if (ControlsPrefs::IsTiltEnabled()) Start(delayAfterStartPlay);
}

void TiltInputCalibration::Calibrate() {
  if (ControlsPrefs::IsTiltEnabled()) Start(0);
}

// The running calibration is stopped before measuring, or it would overwrite this offset when its
// wait ended.
void TiltInputCalibration::Recentre() {
  if (!ControlsPrefs::IsTiltEnabled() || !calibrationTarget) return;
  StopRunning();
  SetOffsetFromDevice();
}

// Calibrate and CalibrateDelayed can be called by name while the component is off, so the check is
// made here for both.
void TiltInputCalibration::Start(float delay) {
  if (!IsActiveAndEnabled()) return;
  StopRunning();
  _running = StartRoutine(CalibrateRoutine(delay));
}

// The popup is touched only if this component showed it; a calibration stopped during its first
// delay leaves it alone.
void TiltInputCalibration::StopRunning() {
  if (_running) StopRoutine(_running);
  _running = {};
  if (_popupShown) ShowPopup(false);
}

void TiltInputCalibration::ShowPopup(bool shown) {
  _popupShown = shown;
  if (SceneObject* popup = calibrationPopup.Get()) popup->SetActive(shown);
}

// The target is looked up again because the routine may have waited for seconds since it started.
// A device held at 25 degrees gives an offset of -25.
void TiltInputCalibration::SetOffsetFromDevice() {
  TiltInput* target = calibrationTarget.Get();
  if (target == nullptr) return;
  const float angle =
      TiltInput::DeviceAngle(platform::input::DeviceInput::Current(), target->tiltAroundAxis);
  target->centreAngleOffset = -std::clamp(angle, -180.0f, 180.0f);
}

Routine TiltInputCalibration::CalibrateRoutine(float delay) {
  // With no delay the popup appears without waiting first.
  if (delay > 0) co_await WaitSeconds{delay};
  ShowPopup(true);
  co_await WaitSeconds{HOLD_STILL_SECONDS};
  SetOffsetFromDevice();
  ShowPopup(false);
  // Clearing the handle makes IsCalibrating false and keeps StopRunning from stopping a finished
  // routine.
  _running = {};
}

}  // namespace pw::levelflow

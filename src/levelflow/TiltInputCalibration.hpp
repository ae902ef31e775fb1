// Makes the way the player happens to hold the phone the neutral tilt. With tilt steering
// on, delayAfterStartPlay seconds after Play, and at once each time play resumes after a
// pause, it shows the calibration popup, waits 3 seconds of scaled time (a pause stops the
// wait), measures the device's tilt around the tilt input's axis and sets the tilt input's
// centre offset to minus that angle, then hides the popup.
//
// One calibration at a time: a new one replaces a running one (a resume during the wait
// after Play calibrates once, from the resume), and a calibration cut short (replaced, or
// the component disabled) hides the popup it showed. Recentre() (the pause panel's control)
// sets the offset at once, without the popup. While enabled it also gives the tilt input
// the player's tilt sensitivity (the full-tilt angle of the control preferences). Without
// a tilt input to calibrate it logs one error line and switches itself off. Main thread
// only.
#pragma once

#include "platform/core/Object.hpp"
#include "platform/core/TypeRegistry.hpp"
#include "platform/input/TiltInput.hpp"

namespace pw::levelflow {

class TiltInputCalibration : public platform::core::Component {
  PW_COMPONENT(TiltInputCalibration)
 public:
  /// Scaled seconds the popup shows before the tilt is measured.
  static constexpr float HOLD_STILL_SECONDS = 3;

  platform::core::Ref<platform::input::TiltInput> calibrationTarget;
  platform::core::Ref<platform::core::SceneObject> calibrationPopup;
  /// Scaled seconds between Play and the start of the calibration.
  float delayAfterStartPlay = 8;

  /// With tilt on: a calibration delayAfterStartPlay seconds from now (Play).
  virtual void CalibrateDelayed();
  /// With tilt on: a calibration starting now (a resume).
  virtual void Calibrate();
  /// With tilt on: the tilt now becomes neutral at once; a running calibration is dropped.
  void Recentre();
  /// Whether a calibration is waiting or measuring.
  bool IsCalibrating() const { return static_cast<bool>(_running); }

  static void Describe(platform::core::TypeBuilder<TiltInputCalibration>& t) {
    t.Field("calibrationTarget", &TiltInputCalibration::calibrationTarget)
        .Field("calibrationPopup", &TiltInputCalibration::calibrationPopup)
        .Field("delayAfterStartPlay", &TiltInputCalibration::delayAfterStartPlay)
        .Method<&TiltInputCalibration::CalibrateDelayed>("CalibrateDelayed")
        .Method<&TiltInputCalibration::Calibrate>("Calibrate")
        .Method<&TiltInputCalibration::Recentre>("Recentre");
  }

 protected:
  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void Start(float delay);
  /// Ends a running calibration, hiding the popup it showed.
  void StopRunning();
  void ShowPopup(bool shown);
  /// The target's centre offset = minus the device's tilt angle now.
  void SetOffsetFromDevice();
  platform::core::Routine CalibrateRoutine(float delay);

  platform::core::RoutineHandle _running;
  bool _popupShown = false;
  bool _subscribed = false;
};

}  // namespace pw::levelflow

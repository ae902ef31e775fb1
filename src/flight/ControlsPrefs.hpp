// The player's four control choices (roll scheme, mouse, tilt, inverse pitch): flags
// read from the preferences store on first use and written back, and saved, the moment
// one changes; and the tilt sensitivity, stored once the player sets it. They live in the process
// state, so each engine reads them afresh. Changes of the tilt choice are announced through two
// events. Main thread only.
#pragma once

#include "events/GameActions.hpp"
#include "platform/core/StaticEvent.hpp"

namespace pw::flight {

class ControlsPrefs {
 public:
  using TiltEvent = platform::core::StaticEvent<events::GameActions::SimpleAction, ControlsPrefs>;

  static constexpr const char* PREF_KEY_ROLL_ENABLED = "FlightControls_RollEnabled";
  static constexpr const char* PREF_KEY_MOUSE_ENABLED = "FlightControls_MouseEnabled";
  static constexpr const char* PREF_KEY_TILT_ENABLED = "FlightControls_TiltEnabled";
  static constexpr const char* PREF_KEY_INVERSE_PITCH = "FlightControls_InversePitch";
  /// The tilt sensitivity: degrees of tilt from the centre that steer fully (an integer).
  static constexpr const char* PREF_KEY_TILT_FULL_ANGLE = "FlightControls_TiltFullAngle";
  static constexpr int DEFAULT_TILT_FULL_ANGLE = 40;
  static constexpr int MIN_TILT_FULL_ANGLE = 15;
  static constexpr int MAX_TILT_FULL_ANGLE = 90;

  /// Raised after tilt steering is set to on (on every write, also an unchanged one).
  static TiltEvent& OnTiltEnabledEvent();
  /// Raised after tilt steering is set to off.
  static TiltEvent& OnTiltDisabledEvent();

  static bool IsRollEnabled();
  static void SetIsRollEnabled(bool value);
  static bool IsMouseEnabled();
  static void SetIsMouseEnabled(bool value);
  /// Tilt steering on phones; when off, the touch stick.
  static bool IsTiltEnabled();
  static void SetIsTiltEnabled(bool value);
  static bool IsInversePitch();
  static void SetIsInversePitch(bool value);
  /// Degrees of tilt that steer fully (smaller is more sensitive): the stored value held
  /// to MIN..MAX, or the default when none is stored (it is not written until set).
  static int TiltFullAngle();
  /// Rounded and held to MIN..MAX, stored and saved at once; not a number is ignored.
  static void SetTiltFullAngle(float degrees);

  /// Forgets the loaded flags, so the next use reads the preferences store again (after
  /// the stored data was wiped, and between tests).
  static void Unload();

 private:
  static void EnsureLoaded();
  static void Write(bool& flag, const char* key, bool value);

  static inline TiltEvent _onTiltEnabledEvent{"OnTiltEnabledEvent"};
  static inline TiltEvent _onTiltDisabledEvent{"OnTiltDisabledEvent"};
};

}  // namespace pw::flight

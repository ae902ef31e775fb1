// Loading, persisting and announcing the control choices.
#include "flight/ControlsPrefs.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/ProcessState.hpp"
#include "platform/prefs/PreferencesStore.hpp"

namespace pw::flight {

using platform::prefs::PreferencesStore;

namespace {
// Keeps the control choices in one process-state slot and mirrors changes to the preferences
// store. Each getter, setter and event accessor first makes sure the slot is loaded, and the
// setters save at once. Loading passes the flags through those same setters, so a first use of any
// kind also writes the flags back and raises one of the tilt events.
struct Choices {
  bool loaded = false;
  bool isRollEnabled = false;
  bool isMouseEnabled = false;
  bool isTiltEnabled = false;
  bool isInversePitch = false;
  int tiltFullAngle = ControlsPrefs::DEFAULT_TILT_FULL_ANGLE;
};

// Takes a long long so that the limits apply before the narrowing to int: 10 becomes 15 and 120
// becomes 90.
int HoldTiltFullAngle(long long degrees) {
  if (degrees < ControlsPrefs::MIN_TILT_FULL_ANGLE) return ControlsPrefs::MIN_TILT_FULL_ANGLE;
  if (degrees > ControlsPrefs::MAX_TILT_FULL_ANGLE) return ControlsPrefs::MAX_TILT_FULL_ANGLE;
  return static_cast<int>(degrees);
}
Choices& State() {
  return platform::core::ProcessState::Slot<Choices>();
}
}  // namespace

void ControlsPrefs::EnsureLoaded() {
  if (State().loaded) return;
  // Set before anything else is loaded, because the setters below call EnsureLoaded themselves and
  // would otherwise recurse without end.
  State().loaded = true;
  PreferencesStore& store = PreferencesStore::Current();
  // Assigned directly, so a default is not stored, and ahead of the flags, so a tilt handler
  // raised during loading already reads the right angle.
  State().tiltFullAngle =
      HoldTiltFullAngle(store.GetInt(PREF_KEY_TILT_FULL_ANGLE, DEFAULT_TILT_FULL_ANGLE));
  // Only the roll key's presence tells whether choices were ever stored; every key is
  // written back either way, and only a stored 1 counts as on.
  if (store.HasKey(PREF_KEY_ROLL_ENABLED)) {
    SetIsRollEnabled(store.GetInt(PREF_KEY_ROLL_ENABLED) == 1);
    SetIsMouseEnabled(store.GetInt(PREF_KEY_MOUSE_ENABLED) == 1);
    SetIsTiltEnabled(store.GetInt(PREF_KEY_TILT_ENABLED) == 1);
    SetIsInversePitch(store.GetInt(PREF_KEY_INVERSE_PITCH) == 1);
  } else {
    // These writes create the roll key, so the next load takes the branch above.
    SetIsRollEnabled(true);
    SetIsMouseEnabled(false);
    SetIsTiltEnabled(true);
    SetIsInversePitch(false);
  }
}

void ControlsPrefs::Unload() {
  // The old values stay in the slot until the next access reloads them, which raises a tilt event
  // again.
  State().loaded = false;
}

// The flag is a reference into the slot, so memory changes before the store is written and saved.
void ControlsPrefs::Write(bool& flag, const char* key, bool value) {
  flag = value;
  PreferencesStore& store = PreferencesStore::Current();
  store.SetInt(key, value ? 1 : 0);
  store.Save();
}

ControlsPrefs::TiltEvent& ControlsPrefs::OnTiltEnabledEvent() {
  // If this call triggers the load, the event raised by loading has passed before the caller can
  // subscribe through the returned reference.
  EnsureLoaded();
  return _onTiltEnabledEvent;
}

ControlsPrefs::TiltEvent& ControlsPrefs::OnTiltDisabledEvent() {
  EnsureLoaded();
  return _onTiltDisabledEvent;
}

bool ControlsPrefs::IsRollEnabled() {
  EnsureLoaded();
  return State().isRollEnabled;
}

void ControlsPrefs::SetIsRollEnabled(bool value) {
  EnsureLoaded();
  Write(State().isRollEnabled, PREF_KEY_ROLL_ENABLED, value);
}

bool ControlsPrefs::IsMouseEnabled() {
  EnsureLoaded();
  return State().isMouseEnabled;
}

void ControlsPrefs::SetIsMouseEnabled(bool value) {
  EnsureLoaded();
  Write(State().isMouseEnabled, PREF_KEY_MOUSE_ENABLED, value);
}

bool ControlsPrefs::IsTiltEnabled() {
  EnsureLoaded();
  return State().isTiltEnabled;
}

void ControlsPrefs::SetIsTiltEnabled(bool value) {
  EnsureLoaded();
  Write(State().isTiltEnabled, PREF_KEY_TILT_ENABLED, value);
  // Raised after the flag is written, so a handler that calls IsTiltEnabled sees the new value.
  if (value) {
    _onTiltEnabledEvent.Raise();
  } else {
    _onTiltDisabledEvent.Raise();
  }
}

bool ControlsPrefs::IsInversePitch() {
  EnsureLoaded();
  return State().isInversePitch;
}

void ControlsPrefs::SetIsInversePitch(bool value) {
  EnsureLoaded();
  Write(State().isInversePitch, PREF_KEY_INVERSE_PITCH, value);
}

int ControlsPrefs::TiltFullAngle() {
  EnsureLoaded();
  return State().tiltFullAngle;
}

void ControlsPrefs::SetTiltFullAngle(float degrees) {
  EnsureLoaded();
  if (!std::isfinite(degrees)) return;
  // The inner clamp keeps the value within what llround can return; the range limit follows the
  // rounding. So 39.6 gives 40, and 1e9 is cut to 1e6 and then held to 90.
  const int held = HoldTiltFullAngle(std::llround(std::clamp(degrees, -1e6f, 1e6f)));
  State().tiltFullAngle = held;
  PreferencesStore& store = PreferencesStore::Current();
  store.SetInt(PREF_KEY_TILT_FULL_ANGLE, held);
  store.Save();
}

}  // namespace pw::flight

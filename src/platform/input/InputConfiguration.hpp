// Which controls the running game offers: the standalone configuration (keyboard, mouse
// and gamepads on a desktop) or the mobile one (the touch stick or tilt on a phone, and on
// a desktop under --touch: the mouse's left button as a finger, a pad's motion sensor or
// scripted tilt as the accelerometer). The runner sets it once at start-up, before the
// first scene loads; game code reads it through RunningInputConfiguration(). It lives in
// the process state: each engine starts standalone. Main thread only.
#pragma once

namespace pw::platform::input {

enum class InputConfiguration {
  Standalone,
  Mobile,
};

InputConfiguration RunningInputConfiguration();
void SetRunningInputConfiguration(InputConfiguration configuration);
/// RunningInputConfiguration() == Mobile.
bool IsMobileInput();

}  // namespace pw::platform::input

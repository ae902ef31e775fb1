// One button over frames: held, went down this frame, went up this frame. Keys, mouse
// buttons, gamepad buttons and the virtual buttons each keep one. A press and a release
// within one frame leave it down and up in that frame, and not held.
#pragma once

namespace pw::platform::input {

struct ButtonState {
  bool held = false;
  /// Went down during this frame.
  bool down = false;
  /// Went up during this frame.
  bool up = false;

  /// A press from the device; a repeat while held changes nothing.
  void Press() {
    if (held) return;
    held = true;
    down = true;
  }
  /// A release from the device; a release of a button that is not held changes nothing.
  void Release() {
    if (!held) return;
    held = false;
    up = true;
  }
  /// The start of a frame: last frame's went-down and went-up are over.
  void NextFrame() {
    down = false;
    up = false;
  }
  bool Idle() const { return !held && !down && !up; }
};

}  // namespace pw::platform::input

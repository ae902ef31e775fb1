// What the SDL back end hands on to the runner from the event queue: the things only the
// window can act on. Delivered during the input system's poll, at the event's place in
// the queue, so a resize is known before the pointer events that follow it.
#pragma once

namespace pw::platform::input::sdl {

enum class WindowEvent {
  /// The window was closed (or the system asks the game to end).
  Quit,
  /// The drawable size changed (a resize, full screen on or off, a move to a HiDPI screen).
  Resized,
  FocusGained,
  FocusLost,
  /// F11, or Alt+Enter.
  ToggleFullscreen,
  /// F12: save the frame as a PNG.
  Screenshot,
};

}  // namespace pw::platform::input::sdl

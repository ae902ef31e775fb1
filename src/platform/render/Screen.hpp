// Screen: the resolution the game asks for, the frame pacing, and the display's density.
// Headless it only stores the values (1920x1080 to start with, also as the native size).
// The window back end tells the native size (the drawable's pixels) and
// installs a listener: on a desktop it turns the asked-for resolution into a render scale
// of the 3D view (the window keeps its size) and a SetFullScreen request into the
// window's mode, on a phone into the surface size.
// The values and the listener live in the process state: each engine starts with the
// start-up values and no listener. Main thread only.
#pragma once

#include <functional>
#include <optional>

namespace pw::platform::render {

class Screen {
 public:
  static constexpr int DEFAULT_WIDTH = 1920;
  static constexpr int DEFAULT_HEIGHT = 1080;
  /// Dots per inch when the display does not say.
  static constexpr float DEFAULT_DPI = 96;
  static constexpr int MAX_VSYNC_COUNT = 4;

  /// The resolution in pixels last asked for.
  static int Width();
  static int Height();
  static bool FullScreen();
  /// Width and height of at least 1; other values log one line and change nothing.
  static void SetResolution(int width, int height, bool fullScreen);
  /// The player's full screen on or off (the settings' switch), keeping the asked-for
  /// resolution: a desktop window follows this request, not SetResolution's flag.
  static void SetFullScreen(bool fullScreen);

  /// The display's own size in pixels (the window's drawable), whatever resolution the
  /// game asked for: the base to scale the view from.
  static int NativeWidth();
  static int NativeHeight();

  /// Display refreshes per frame: 0 = do not wait, 1 = every refresh, up to 4.
  static int VSyncCount();
  static void SetVSyncCount(int count);
  /// Frames a second to aim for when not waiting on the display; -1 = the platform's own.
  static int TargetFrameRate();
  /// -1 or a positive rate; other values log one line and change nothing.
  static void SetTargetFrameRate(int framesPerSecond);

  static float DPI();
  /// How many screenshots the player has taken (F12) in this run; the HUD's toast
  /// watches it.
  static int ScreenshotsSaved();

  // --- The window back end's side ---------------------------------------------------------

  /// The display's density, as the window back end found it.
  static void SetDPI(float dotsPerInch);
  /// The full-screen mode SetFullScreen asked for since the last call, once; none when it
  /// was not called.
  static std::optional<bool> TakeFullScreenRequest();
  /// The drawable's size, at least 1x1 (other values log one line and change nothing);
  /// the listener is not called.
  static void SetNativeSize(int width, int height);
  /// Called after any of the values above changes. One listener; empty removes it.
  static void SetListener(std::function<void()> listener);
  /// The window saved a screenshot the player asked for.
  static void NoteScreenshotSaved();
};

}  // namespace pw::platform::render

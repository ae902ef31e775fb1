// Screen: the stored values and their listener.
#include "platform/render/Screen.hpp"

#include <string>
#include <utility>

#include "platform/core/Log.hpp"
#include "platform/core/ProcessState.hpp"

namespace pw::platform::render {

namespace {
// Holds the screen values in one State from the process state, shared by all the functions below.
// The setters for resolution, full screen, vsync, frame rate and density store their value and
// then call Changed, which runs the listener if there is one; those that check a range do so
// before storing. The native size and the screenshot count are stored without a call, so they have
// to be read when needed. A full-screen request is also kept apart until TakeFullScreenRequest
// collects it.
struct State {
  int width = Screen::DEFAULT_WIDTH;
  int height = Screen::DEFAULT_HEIGHT;
  bool fullScreen = false;
  // Three states: no request waiting, or a request for on or for off.
  std::optional<bool> fullScreenRequest;
  int nativeWidth = Screen::DEFAULT_WIDTH;
  int nativeHeight = Screen::DEFAULT_HEIGHT;
  int vSyncCount = 1;
  int targetFrameRate = -1;
  float dpi = Screen::DEFAULT_DPI;
  std::function<void()> listener;
  int screenshots = 0;
};
State& GetState() {
  return core::ProcessState::Slot<State>();
}
// Passes no hint of what changed, so the listener has to read the values again. Setters do not
// compare with the old value, so setting the same one again also calls it, and a listener that
// itself calls such a setter is entered again.
void Changed() {
  if (GetState().listener) GetState().listener();
}
}  // namespace

int Screen::ScreenshotsSaved() {
  return GetState().screenshots;
}

void Screen::NoteScreenshotSaved() {
  GetState().screenshots++;
}

int Screen::Width() {
  return GetState().width;
}
int Screen::Height() {
  return GetState().height;
}
bool Screen::FullScreen() {
  return GetState().fullScreen;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
  if (width < 1 || height < 1) {
    core::Log::Warning("resolution " + std::to_string(width) + "x" + std::to_string(height) +
                       " is not at least 1x1");
    return;
  }
  State& s = GetState();
  // All three values are stored before the one call to Changed, so the listener never sees a new
  // width with an old height. No full-screen request is left here.
  s.width = width;
  s.height = height;
  s.fullScreen = fullScreen;
  Changed();
}

void Screen::SetFullScreen(bool fullScreen) {
  GetState().fullScreen = fullScreen;
  // Stored before Changed, so the listener can already take it. A later call replaces a request
  // still waiting: on, then off, leaves only off.
  GetState().fullScreenRequest = fullScreen;
  Changed();
}

std::optional<bool> Screen::TakeFullScreenRequest() {
  // Reads and clears in one step, so a second call gives none until SetFullScreen is called again.
  return std::exchange(GetState().fullScreenRequest, std::nullopt);
}

int Screen::NativeWidth() {
  return GetState().nativeWidth;
}
int Screen::NativeHeight() {
  return GetState().nativeHeight;
}

void Screen::SetNativeSize(int width, int height) {
  if (width < 1 || height < 1) {
    core::Log::Warning("native size " + std::to_string(width) + "x" + std::to_string(height) +
                       " is not at least 1x1");
    return;
  }
  GetState().nativeWidth = width;
  GetState().nativeHeight = height;
}

int Screen::VSyncCount() {
  return GetState().vSyncCount;
}

void Screen::SetVSyncCount(int count) {
  if (count < 0 || count > MAX_VSYNC_COUNT) {
    core::Log::Warning("vsync count " + std::to_string(count) + " is not in 0.." +
                       std::to_string(MAX_VSYNC_COUNT));
    return;
  }
  GetState().vSyncCount = count;
  Changed();
}

int Screen::TargetFrameRate() {
  return GetState().targetFrameRate;
}

void Screen::SetTargetFrameRate(int framesPerSecond) {
  // Lets -1 through as the one value below 1; 0 and -2 are refused.
  if (framesPerSecond != -1 && framesPerSecond < 1) {
    core::Log::Warning("target frame rate " + std::to_string(framesPerSecond) +
                       " is neither -1 nor positive");
    return;
  }
  GetState().targetFrameRate = framesPerSecond;
  Changed();
}

float Screen::DPI() {
  return GetState().dpi;
}

void Screen::SetDPI(float dotsPerInch) {
  // Written as "not above 0" so that NaN is refused too; a test for <= 0 would let it pass.
  if (!(dotsPerInch > 0)) {
    core::Log::Warning("a display density of " + std::to_string(dotsPerInch) +
                       " dots per inch is not positive");
    return;
  }
  GetState().dpi = dotsPerInch;
  Changed();
}

void Screen::SetListener(std::function<void()> listener) {
  GetState().listener = std::move(listener);
}

}  // namespace pw::platform::render

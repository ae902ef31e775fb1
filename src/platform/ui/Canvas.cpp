// Canvas: the screen size and the reference-to-screen scale.
#include "platform/ui/Canvas.hpp"

#include <algorithm>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/core/ProcessState.hpp"

namespace pw::platform::ui {

PW_DEFINE_COMPONENT(Canvas)

namespace {
struct ScreenPixels {
  int width = Canvas::DEFAULT_SCREEN_WIDTH;
  int height = Canvas::DEFAULT_SCREEN_HEIGHT;
};
ScreenPixels& State() {
  return core::ProcessState::Slot<ScreenPixels>();
}
}  // namespace

void Canvas::SetScreenSize(int width, int height) {
  // The old size stays in force. Sides of at least 1 keep ScaleFactor(), which Size() divides by,
  // above 0.
  if (width < 1 || height < 1) {
    core::Log::Warning("screen size " + std::to_string(width) + "x" + std::to_string(height) +
                       " refused: both sides must be at least 1 pixel");
    return;
  }
  State() = {width, height};
}

int Canvas::ScreenWidth() {
  return State().width;
}

int Canvas::ScreenHeight() {
  return State().height;
}

math::Vec2 Canvas::ScreenSize() {
  const ScreenPixels& s = State();
  return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

math::Vec2 Canvas::ScreenPointOfWindow(math::Vec2 window) {
  // On a screen 1080 high, window y 0 becomes 1080 and window y 1000 becomes 80.
  return {window.x, static_cast<float>(ScreenHeight()) - window.y};
}

float Canvas::ScaleFactor() const {
  const math::Vec2 screen = ScreenSize();
  const bool useWidth = referenceWidth > 0.0f;
  const bool useHeight = referenceHeight > 0.0f;
  // A 1024x768 screen with the default reference gives min(0.533, 0.711) = 0.533, so Size() is
  // about 1920x1440.
  if (useWidth && useHeight) return std::min(screen.x / referenceWidth, screen.y / referenceHeight);
  if (useWidth) return screen.x / referenceWidth;
  if (useHeight) return screen.y / referenceHeight;
  return 1.0f;
}

math::Vec2 Canvas::Size() const {
  return ScreenSize() / ScaleFactor();
}

bool Canvas::IsRoot() const {
  return RootOf(Owner()) == this;
}

Canvas* Canvas::RootOf(const core::SceneObject& object) {
  Canvas* root = nullptr;
  for (const core::SceneObject* o = &object; o != nullptr; o = o->Parent()) {
    // The walk does not stop at the first hit: each canvas found higher up replaces the one
    // before, so the one left at the end is the outermost.
    if (Canvas* c = o->GetComponent<Canvas>()) root = c;
  }
  return root;
}

}  // namespace pw::platform::ui

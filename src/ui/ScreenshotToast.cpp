// Showing the screenshot toast.
#include "ui/ScreenshotToast.hpp"

#include <algorithm>

#include "platform/core/Time.hpp"
#include "platform/render/Screen.hpp"
#include "platform/ui/CanvasGroup.hpp"

namespace pw::ui {

using platform::render::Screen;

// Watches the count of saved screenshots and lets each change restart one countdown, from which
// the toast's alpha is worked out.
PW_DEFINE_COMPONENT(ScreenshotToast)

void ScreenshotToast::OnStart() {
  _seen = Screen::ScreenshotsSaved();
  if (platform::ui::CanvasGroup* g = toast.Get()) g->SetAlpha(0);
}

void ScreenshotToast::OnUpdate() {
  if (Screen::ScreenshotsSaved() != _seen) {
    _seen = Screen::ScreenshotsSaved();
    _left = showSeconds + fadeSeconds;
  }
  if (_left <= 0) return;
  _left = std::max(_left - platform::core::Time::RealDeltaTime(), 0.0f);
  if (platform::ui::CanvasGroup* g = toast.Get()) {
    // By default the countdown starts at 2.0 s: the clamp holds alpha at 1 until 0.4 s are left,
    // and 0.2 s gives 0.5.
    g->SetAlpha(std::clamp(_left / std::max(fadeSeconds, 0.01f), 0.0f, 1.0f));
  }
}

}  // namespace pw::ui

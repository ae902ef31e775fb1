// "Screenshot saved": a short toast each time the player saves a screenshot (F12). It
// shows on the frames after the one saved, so the picture itself is clean. Real time.
#pragma once

#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::ui {
class CanvasGroup;
}

namespace pw::ui {

class ScreenshotToast : public platform::core::Component {
  PW_COMPONENT(ScreenshotToast)
 public:
  /// The toast's panel; its alpha is driven (hidden at 0).
  platform::core::Ref<platform::ui::CanvasGroup> toast;
  float showSeconds = 1.6f;
  float fadeSeconds = 0.4f;

  bool IsShowing() const { return _left > 0; }

  static void Describe(platform::core::TypeBuilder<ScreenshotToast>& t) {
    t.Field("toast", &ScreenshotToast::toast)
        .Field("showSeconds", &ScreenshotToast::showSeconds)
        .Field("fadeSeconds", &ScreenshotToast::fadeSeconds);
  }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  int _seen = 0;
  float _left = 0;
};

}  // namespace pw::ui

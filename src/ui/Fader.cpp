// Fader: the real-time canvas-group fade.
#include "ui/Fader.hpp"

#include <utility>

#include "platform/core/Component.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/CanvasGroup.hpp"

namespace pw::ui {

using namespace platform::core;
using platform::ui::CanvasGroup;

Routine Fader::FadeAlpha(Ref<CanvasGroup> group, bool fadeIn, float speed, Callback onComplete) {
  const float direction = fadeIn ? 1.0f : -1.0f;
  double timeLast = Time::RealTimeExact();
  while (true) {
    // Looked up again after each wait, because the group may be destroyed between frames.
    CanvasGroup* g = group.Get();
    if (g == nullptr) co_return;
    // Tested before the step, so a group already at its end value finishes without waiting a
    // frame. Otherwise speed must be above 0, or the end is never reached.
    if (fadeIn ? !(g->Alpha() < 1.0f) : !(g->Alpha() > 0.0f)) break;
    // The first step comes in the frame the fade starts and changes next to nothing.
    const double now = Time::RealTimeExact();
    // At speed 1, a gap of 0.02 s moves the alpha by 0.02.
    g->SetAlpha(g->Alpha() + static_cast<float>(now - timeLast) * direction * speed);
    timeLast = now;
    co_await NextFrame{};
  }
  if (onComplete) onComplete();
}

void Fader::FadeAlpha(Component& container, CanvasGroup* group, bool fadeIn, float speed,
                      Callback onComplete) {
  if (group == nullptr || !group->Owner().ActiveSelf()) return;
  // The routine outlives this call, so it gets a Ref instead of the raw pointer.
  container.StartRoutine(FadeAlpha(Ref<CanvasGroup>(group), fadeIn, speed, std::move(onComplete)));
}

}  // namespace pw::ui

// HideAfterDelay: a wait, a fade of the object's own graphics, then the object off.
#include "ui/HideAfterDelay.hpp"

#include <algorithm>
#include <vector>

#include "platform/core/SceneObject.hpp"
#include "platform/ui/Graphic.hpp"

namespace pw::ui {

using platform::core::Routine;
using platform::core::WaitSeconds;
using platform::ui::Graphic;

PW_DEFINE_COMPONENT(HideAfterDelay)

void HideAfterDelay::OnEnable() {
  StartRoutine(ShowThenHide());
}

Routine HideAfterDelay::ShowThenHide() {
  std::vector<Graphic*> graphics;
  Owner().GetComponents(graphics);
  // Shown afresh: a fade of an earlier showing left the graphics transparent.
  for (Graphic* g : graphics) g->SetRenderAlpha(1);
  if (realTime) {
    co_await platform::core::WaitRealSeconds{std::max(delay, 0.0f)};
  } else {
    co_await WaitSeconds{std::max(delay, 0.0f)};
  }
  const float fade = std::max(fadeSeconds, 0.0f);
  graphics.clear();  // looked up again: a graphic may have gone in the meantime
  Owner().GetComponents(graphics);
  for (Graphic* g : graphics) g->CrossFadeAlpha(0, fade, realTime);
  if (realTime) {
    co_await platform::core::WaitRealSeconds{fade};
  } else {
    co_await WaitSeconds{fade};
  }
  Owner().SetActive(false);
}

}  // namespace pw::ui

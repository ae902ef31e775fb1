// CrossFadeCanvasGroups: the panel swap.
#include "ui/CrossFadeCanvasGroups.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "ui/Fader.hpp"

namespace pw::ui {

using namespace platform::core;
using platform::ui::CanvasGroup;

PW_DEFINE_COMPONENT(CrossFadeCanvasGroups)

void CrossFadeCanvasGroups::Describe(platform::core::TypeBuilder<CrossFadeCanvasGroups>& t) {
  t.Field("fromGroup", &CrossFadeCanvasGroups::fromGroup)
      .Field("toGroup", &CrossFadeCanvasGroups::toGroup)
      .Field("speed", &CrossFadeCanvasGroups::speed)
      .Method<&CrossFadeCanvasGroups::Activate>("Activate");
}

void CrossFadeCanvasGroups::Activate() {
  CanvasGroup* to = toGroup.Get();
  CanvasGroup* from = fromGroup.Get();
  if (to != nullptr) {
    to->Owner().SetActive(true);
    to->SetAlpha(0);
    to->interactable = true;
  }
  if (from != nullptr) from->interactable = false;
  // Started here directly, not through the group's active flag: the panel being left
  // may already be switched off.
  if (from != nullptr) {
    StartRoutine(Fader::FadeAlpha(Ref<CanvasGroup>(from), false, speed, [left = fromGroup] {
      if (CanvasGroup* g = left.Get()) g->Owner().SetActive(false);
    }));
  }
  if (to != nullptr) StartRoutine(Fader::FadeAlpha(Ref<CanvasGroup>(to), true, speed));
}

}  // namespace pw::ui

// CrossFadeCanvasGroups: the panel swap.
#include "ui/CrossFadeCanvasGroups.hpp"

#include <vector>

#include "platform/core/Scene.hpp"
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
      .Field("returnVia", &CrossFadeCanvasGroups::returnVia)
      .Method<&CrossFadeCanvasGroups::Activate>("Activate");
}

void CrossFadeCanvasGroups::Activate() {
  CanvasGroup* to = toGroup.Get();
  CanvasGroup* from = fromGroup.Get();
  if (CrossFadeCanvasGroups* back = returnVia.Get(); back != nullptr && from != nullptr) {
    back->toGroup = from;
  }
  // A swap of another button (or of this one) still fading either panel stops here: its
  // end would switch off the panel this swap brings back.
  std::vector<CrossFadeCanvasGroups*> swaps;
  GetScene().FindAll(swaps, true);
  for (CrossFadeCanvasGroups* swap : swaps) swap->CancelSwapOf(from, to);

  if (to != nullptr) {
    to->Owner().SetActive(true);
    to->SetAlpha(0);
    to->interactable = true;
  }
  if (from != nullptr) from->interactable = false;
  _leaving = fromGroup;
  _opening = toGroup;
  _outDone = from == nullptr;
  _inDone = to == nullptr;
  // Started here directly, not through the group's active flag: the panel being left
  // may already be switched off.
  if (from != nullptr) {
    _fadeOut = StartRoutine(Fader::FadeAlpha(Ref<CanvasGroup>(from), false, speed, [this] {
      _outDone = true;
      FinishSwap();
    }));
  }
  if (to != nullptr) {
    _fadeIn = StartRoutine(Fader::FadeAlpha(Ref<CanvasGroup>(to), true, speed, [this] {
      _inDone = true;
      FinishSwap();
    }));
  }
}

void CrossFadeCanvasGroups::FinishSwap() {
  if (!_outDone || !_inDone) return;
  CanvasGroup* left = _leaving.Get();
  _leaving.Reset();
  _opening.Reset();
  // Last: when this component sits in the panel left, this ends its own routines.
  if (left != nullptr) left->Owner().SetActive(false);
}

void CrossFadeCanvasGroups::OnDisable() {
  if (_inDone || IsDestroying()) return;
  if (CanvasGroup* opening = _opening.Get()) opening->SetAlpha(1);
  _inDone = _outDone = true;
  _leaving.Reset();
  _opening.Reset();
}

void CrossFadeCanvasGroups::CancelSwapOf(const CanvasGroup* a, const CanvasGroup* b) {
  if (_outDone && _inDone) return;
  auto touches = [&](const Ref<CanvasGroup>& g) {
    const CanvasGroup* group = g.Get();
    return group != nullptr && (group == a || group == b);
  };
  if (!touches(_leaving) && !touches(_opening)) return;
  if (!_outDone) StopRoutine(_fadeOut);
  if (!_inDone) StopRoutine(_fadeIn);
  _outDone = _inDone = true;
  _leaving.Reset();
  _opening.Reset();
}

}  // namespace pw::ui

// CanvasGroup: alpha, interaction and pointer blocking, gathered up the object chain.
#include "platform/ui/CanvasGroup.hpp"

#include "platform/ui/UnitRange.hpp"

namespace pw::platform::ui {

PW_DEFINE_COMPONENT(CanvasGroup)

namespace {

/// Calls f on every enabled group on the object and above it, nearest first, up to the
/// object whose group ignores its parent groups.
template <class F>
void ForEachGroup(const core::SceneObject& object, F&& f) {
  for (const core::SceneObject* o = &object; o != nullptr; o = o->Parent()) {
    bool stop = false;
    for (const auto& c : o->Components()) {
      const auto* group = core::ComponentAs<const CanvasGroup>(c.get());
      if (group == nullptr || !group->Enabled() || group->IsDestroying()) continue;
      f(*group);
      stop = stop || group->ignoreParentGroups;
    }
    if (stop) return;
  }
}

}  // namespace

float CanvasGroup::Alpha() const {
  return ClampUnit(_alpha);
}

void CanvasGroup::SetAlpha(float alpha) {
  _alpha = ClampUnit(alpha);
}

float CanvasGroup::EffectiveAlpha() const {
  return AlphaAt(Owner());
}

bool CanvasGroup::IsInteractable() const {
  return InteractableAt(Owner());
}

float CanvasGroup::AlphaAt(const core::SceneObject& object) {
  float alpha = 1.0f;
  ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.Alpha(); });
  return alpha;
}

bool CanvasGroup::InteractableAt(const core::SceneObject& object) {
  bool interactable = true;
  ForEachGroup(object,
               [&](const CanvasGroup& g) { interactable = interactable && g.interactable; });
  return interactable;
}

bool CanvasGroup::BlocksPointerAt(const core::SceneObject& object) {
  bool blocks = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksPointer; });
  return blocks;
}

}  // namespace pw::platform::ui

// A fade and a switch for a whole branch of the UI: alpha multiplies into every graphic
// on this object and below it, interactable = false makes every control there refuse
// clicks and value changes, and blocksPointer = false lets the pointer pass through the
// branch's graphics to whatever lies beneath. Groups nest: alphas multiply and any group
// above can switch interaction or pointer blocking off, up to the first group that
// ignores its parent groups. A disabled CanvasGroup has no effect. Main thread only.
#pragma once

#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::ui {

class CanvasGroup : public core::Component {
  PW_COMPONENT(CanvasGroup)
 public:
  bool interactable = true;
  bool blocksPointer = true;
  /// Groups above this one count for nothing on this branch.
  bool ignoreParentGroups = false;

  /// 0..1 (a scene value outside the range reads clamped).
  float Alpha() const;
  /// Clamped to 0..1; not a number becomes 0.
  void SetAlpha(float alpha);
  /// This group's alpha times every group's above it.
  float EffectiveAlpha() const;
  /// False when this group or one above it is not interactable.
  bool IsInteractable() const;

  // For any object (a graphic, a control): what the groups on it and above it say.
  /// The product of the alphas; 1 with no group.
  static float AlphaAt(const core::SceneObject& object);
  static bool InteractableAt(const core::SceneObject& object);
  static bool BlocksPointerAt(const core::SceneObject& object);

  static void Describe(core::TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::_alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksPointer", &CanvasGroup::blocksPointer)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  }

 private:
  float _alpha = 1.0f;
};

}  // namespace pw::platform::ui

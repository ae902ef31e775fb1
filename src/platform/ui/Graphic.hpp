// What every drawn UI element has: a colour, a render alpha that fades independently of
// the colour (so a fade never loses the designed colour), and whether it takes the
// pointer. Image and TextLabel build on it. A graphic is drawn and hit where its
// object's RectTransform says; one on an object without a RectTransform is neither.
// Main thread only.
#pragma once

#include "platform/core/Routine.hpp"
#include "platform/core/TypeRegistry.hpp"
#include "platform/math/Types.hpp"

namespace pw::platform::ui {

class Graphic : public core::Component {
 public:
  /// Red, green, blue, alpha, each 0..1.
  math::Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  /// Takes pointer events (and hides what lies beneath from the pointer), even when
  /// fully transparent.
  bool raycastTarget = true;

  /// 0..1, multiplied with the colour's alpha when drawn.
  float RenderAlpha() const { return _renderAlpha; }
  /// Clamped to 0..1 (not a number: 0); stops a running cross-fade.
  void SetRenderAlpha(float alpha);
  /// Fades the render alpha from where it is to target (clamped to 0..1), linearly over
  /// durationSeconds of scaled time, or of real time when ignoreTimeScale (a fade that runs
  /// while the game is paused). A duration of 0 or less sets it at once. A new fade
  /// replaces a running one. The fade steps once a frame, in the routine phase after the
  /// per-frame calls, for as long as the object is active, also while this component is
  /// disabled; deactivating the object stops it where it is, and on an inactive object
  /// the alpha goes to the target at once.
  void CrossFadeAlpha(float target, float durationSeconds, bool ignoreTimeScale);

  /// What the renderer multiplies in: colour alpha x render alpha x canvas groups.
  float VisibleAlpha() const;

 protected:
  /// Declares Graphic's scene fields for a concrete graphic type.
  template <class T>
  static void DescribeGraphic(core::TypeBuilder<T>& t) {
    t.template Field<math::Vec4>("color", &Graphic::color)
        .template Field<bool>("raycastTarget", &Graphic::raycastTarget);
  }

 private:
  core::Routine Fade(float from, float to, float durationSeconds, bool realTime);

  float _renderAlpha = 1.0f;
  core::RoutineHandle _fade;
};

}  // namespace pw::platform::ui

// Slider: holding the value to its range, notifying, and following the pointer.
#include "platform/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"

namespace pw::platform::ui {

// Pointer input and code both change the value through Set, which constrains it, moves the fill
// and knob, then notifies. The stored value may lie outside the range when a scene loads it or the
// ends change, so reads go through Value.
PW_DEFINE_COMPONENT(Slider)

float Slider::Constrain(float v) const {
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  if (std::isnan(v)) v = minValue;
  // Rounding comes before the clamp so the range wins: in 0..2.5, 2.5 rounds to 3 and is held at
  // 2.5.
  if (wholeNumbers) v = std::round(v);
  return std::clamp(v, lo, hi);
}

float Slider::Value() const {
  return Constrain(_value);
}

void Slider::ShowValue() {
  const float at = NormalizedValue();
  if (RectTransform* fill = fillRect.Get()) fill->anchorMax.x = at;
  if (RectTransform* handle = handleRect.Get()) {
    handle->anchorMin.x = at;
    handle->anchorMax.x = at;
  }
}

void Slider::Set(float v, bool notify) {
  // Compares held values: a stored 5 in 0..1 already reads 1, so setting 1 notifies nobody.
  const float before = Value();
  _value = Constrain(v);
  ShowValue();
  if (!notify || _value == before) return;
  // A copy, so listeners still get this change's value if a scene call sets the slider again.
  const float now = _value;
  core::InvokeAll(onValueChanged, core::CallValue{now});
  _listeners.Invoke(now);
}

void Slider::SetValue(float v) {
  Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
  Set(v, false);
}

float Slider::NormalizedValue() const {
  if (minValue == maxValue) return 0.0f;
  // Works backwards too: from 10 to 0, value 4 gives -6 / -10 = 0.6.
  return std::clamp((Value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

bool Slider::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(Owner());
}

void Slider::SetFromPointer(const PointerEvent& event) {
  if (!IsInteractable()) return;
  const auto* rect = GetComponent<RectTransform>();
  if (rect == nullptr) return;
  const Rect screen = rect->ScreenRect();
  if (!(screen.size.x > 0.0f)) return;
  const float f = std::clamp((event.screenPosition.x - screen.min.x) / screen.size.x, 0.0f, 1.0f);
  Set(minValue + (maxValue - minValue) * f, true);
}

void Slider::OnPointerDown(const PointerEvent& event) {
  _pressed = IsInteractable();
  SetFromPointer(event);
}

void Slider::OnPointerUp(const PointerEvent& /*event*/) {
  // Interactability is not asked again, so a press that began while enabled still reports its
  // release.
  if (!_pressed) return;
  _pressed = false;
  core::InvokeAll(onRelease, core::CallValue{Value()});
}

void Slider::OnDrag(const PointerEvent& event) {
  SetFromPointer(event);
}

}  // namespace pw::platform::ui

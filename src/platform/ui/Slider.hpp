// A value picked along a bar (music volume, control sensitivity): minValue..maxValue,
// optionally whole numbers only. A change of the value runs the scene's onValueChanged
// calls, then the listeners code added, both with the new value (a scene call to an
// operation that takes a float gets it, unless the scene fixed an "arg"). The player sets it by
// pressing or dragging on it: the pointer's x across the slider's screen rectangle, left edge
// minValue, right edge maxValue; a press on the track jumps there. When the press ends,
// onRelease runs with the value (storing a choice once, not at every step of a drag). Its
// look follows the value, however it changes: the fill's right edge (fillRect's anchorMax.x)
// and the knob's centre (handleRect's anchors' x) sit at the value's place along the slider.
// Main thread only.
#pragma once

#include <functional>

#include "platform/core/TypeRegistry.hpp"
#include "platform/ui/ListenerList.hpp"
#include "platform/ui/PointerHandler.hpp"
#include "platform/ui/RectTransform.hpp"

namespace pw::platform::ui {

class Slider : public core::Component, public PointerHandler {
  PW_COMPONENT(Slider)
 public:
  /// The value at the left end; it may be above maxValue (a slider that runs backwards).
  float minValue = 0.0f;
  float maxValue = 1.0f;
  /// Values are rounded to the nearest whole number (the ends should be whole too).
  bool wholeNumbers = false;
  bool interactable = true;
  /// Run after each change of the value.
  core::SceneCalls onValueChanged;
  /// Run with the value when a press on the slider ends (the end of a drag, a tap).
  core::SceneCalls onRelease;
  /// The fill, a child stretched from the slider's left edge (anchorMin.x 0); optional.
  core::Ref<RectTransform> fillRect;
  /// The knob, a child anchored at a point; optional.
  core::Ref<RectTransform> handleRect;

  /// The value, held to the range and rounded when wholeNumbers (a value the scene or an
  /// earlier range left outside reads held).
  float Value() const;
  /// Holds v to the range (not a number: minValue), rounds it when wholeNumbers, and
  /// notifies when that changes the value. Works whether or not the slider is interactable.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  /// Where the value lies from minValue (0) to maxValue (1): the fill and the handle.
  float NormalizedValue() const;
  bool IsInteractable() const;

  /// Returns an id for RemoveListener.
  int AddListener(std::function<void(float)> listener) {
    return _listeners.Add(std::move(listener));
  }
  bool RemoveListener(int id) { return _listeners.Remove(id); }
  void RemoveAllListeners() { _listeners.Clear(); }

  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

  static void Describe(core::TypeBuilder<Slider>& t) {
    t.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::_value)
        .Field("interactable", &Slider::interactable)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Field("onRelease", &Slider::onRelease)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect);
  }

 protected:
  void OnEnable() override { ShowValue(); }

 private:
  /// Moves the fill's edge and the knob to the value.
  void ShowValue();
  float Constrain(float v) const;
  void Set(float v, bool notify);
  void SetFromPointer(const PointerEvent& event);

  float _value = 0.0f;
  ListenerList<float> _listeners;
  /// Whether the press now ending began on this slider while it took input.
  bool _pressed = false;
};

}  // namespace pw::platform::ui

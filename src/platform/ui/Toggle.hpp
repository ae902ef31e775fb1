// An on/off control (sound on, left-handed controls). Its graphic (a check mark, a filled
// knob) shows when it is on and hides when it is off, so a player can read it. A change
// of the value runs the listeners code added and the scene's onValueChanged calls, both
// with the new value (a scene call to an operation that takes a bool gets it, unless the
// scene fixed an "arg"). Both run after the value has changed, scene calls first. With a
// group, it is one of a set of radio buttons. A player's click flips it. Main thread only.
#pragma once

#include <functional>

#include "platform/core/TypeRegistry.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/ListenerList.hpp"
#include "platform/ui/PointerHandler.hpp"
#include "platform/ui/ToggleGroup.hpp"

namespace pw::platform::ui {

class Toggle : public core::Component, public PointerHandler {
  PW_COMPONENT(Toggle)
 public:
  bool interactable = true;
  /// The radio set this toggle belongs to, or none.
  core::Ref<ToggleGroup> group;
  /// Drawn while the toggle is on (render alpha 1), hidden while it is off (0); optional.
  core::Ref<Graphic> graphic;
  /// Run after each change of the value.
  core::SceneCalls onValueChanged;

  bool IsOn() const { return _isOn; }
  /// Changes the value and, when notify, tells the listeners and scene calls; the same
  /// value changes nothing. In an enabled group (with this toggle enabled and active)
  /// turning on turns the others off, and the one toggle that is on stays on unless the
  /// group allows switching off. Works whether or not the toggle is interactable.
  void SetIsOn(bool on, bool notify = true);
  void SetIsOnWithoutNotify(bool on) { SetIsOn(on, false); }
  /// A click: flips the value and notifies, unless the toggle is not interactable, is
  /// disabled, is on an inactive object, or sits in a group that is not interactable.
  void Click();
  bool IsInteractable() const;

  /// Returns an id for RemoveListener.
  int AddListener(std::function<void(bool)> listener) {
    return _listeners.Add(std::move(listener));
  }
  bool RemoveListener(int id) { return _listeners.Remove(id); }
  void RemoveAllListeners() { _listeners.Clear(); }

  void OnPointerClick(const PointerEvent& event) override;

  static void Describe(core::TypeBuilder<Toggle>& t) {
    t.Field("isOn", &Toggle::_isOn)
        .Field("interactable", &Toggle::interactable)
        .Field("group", &Toggle::group)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method<&Toggle::Click>("Click");
  }

 protected:
  void OnEnable() override { ShowValue(); }

 private:
  /// Shows or hides the graphic for the value.
  void ShowValue();
  /// The group when its rules apply now, or nullptr.
  ToggleGroup* ActiveGroup() const;

  bool _isOn = false;
  ListenerList<bool> _listeners;
};

}  // namespace pw::platform::ui

// A control that does something when clicked: the calls a scene sets up in onClick,
// then the listeners code added, in that order. It takes the player's clicks through
// the PointerRouter (it needs a graphic on its object or below it to be hit) and
// Click() from code and from scene calls. Main thread only.
#pragma once

#include <functional>

#include "platform/core/TypeRegistry.hpp"
#include "platform/ui/ListenerList.hpp"
#include "platform/ui/PointerHandler.hpp"

namespace pw::platform::ui {

class Button : public core::Component, public PointerHandler {
  PW_COMPONENT(Button)
 public:
  bool interactable = true;
  /// Operations of components, by name, that a click runs.
  core::SceneCalls onClick;

  /// Returns an id for RemoveListener.
  int AddListener(std::function<void()> listener) { return _listeners.Add(std::move(listener)); }
  bool RemoveListener(int id) { return _listeners.Remove(id); }
  void RemoveAllListeners() { _listeners.Clear(); }

  /// Runs onClick and the listeners, unless the button is not interactable, is disabled,
  /// is on an inactive object, or sits in a canvas group that is not interactable.
  void Click();
  bool IsInteractable() const;
  /// Whether a pointer is down on it right now (for a pressed look).
  bool IsPressed() const { return _pressCount > 0; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;

  static void Describe(core::TypeBuilder<Button>& t) {
    t.Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Method<&Button::Click>("Click");
  }

 protected:
  void OnDisable() override { _pressCount = 0; }

 private:
  ListenerList<> _listeners;
  int _pressCount = 0;
};

}  // namespace pw::platform::ui

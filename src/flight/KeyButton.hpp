// Lets keys and virtual buttons press the UI button on the same object (Return presses
// Play). Once per frame, if any listed virtual button of the virtual input layer or any
// listed keyboard key went down in this frame, the button is clicked once, through its own
// rules: a button that is not interactable, disabled, inactive or in a canvas group that is
// not interactable (the menu during its fade-out) is not clicked. Held keys click only in
// the frame they go down; several in one frame click once. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.hpp"
#include "platform/core/TypeRegistry.hpp"
#include "platform/ui/Button.hpp"

namespace pw::flight {

class KeyButton : public platform::core::Component {
  PW_COMPONENT(KeyButton)
 public:
  /// Virtual buttons of the virtual input layer ("Submit").
  std::vector<std::string> axis;
  /// Keyboard keys by their names ("Return").
  std::vector<std::string> keys;

  /// The button on this object; empty without one.
  platform::ui::Button* button() const { return _button.Get(); }

  static void Describe(platform::core::TypeBuilder<KeyButton>& t) {
    t.Field("axis", &KeyButton::axis).Field("keys", &KeyButton::keys);
  }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  bool WentDown() const;
  platform::core::Ref<platform::ui::Button> _button;
};

}  // namespace pw::flight

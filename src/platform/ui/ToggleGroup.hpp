// A set of radio toggles (quality low / medium / high): the toggles that name this group
// in their group field and are enabled on active objects. At most one of them is on;
// unless allowSwitchOff, the one that is on stays on until another is turned on. When
// the scene starts, the group keeps the first toggle that is on (in scene order) and
// turns the others off without notifying. Main thread only.
#pragma once

#include <vector>

#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::ui {

class Toggle;

class ToggleGroup : public core::Component {
  PW_COMPONENT(ToggleGroup)
 public:
  bool allowSwitchOff = false;

  /// The group's enabled toggles on active objects, in scene order.
  std::vector<Toggle*> Members() const;
  /// The toggle that is on, or nullptr.
  Toggle* FirstOn() const;
  /// Turns every member off; refused with a log line unless allowSwitchOff.
  void SetAllOff(bool notify = true);

  static void Describe(core::TypeBuilder<ToggleGroup>& t) {
    t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
  }

 protected:
  void OnStart() override;

 private:
  friend class Toggle;
  bool AnyOnBesides(const Toggle& toggle) const;
  void TurnOffAllBut(Toggle& keep, bool notify);
};

}  // namespace pw::platform::ui

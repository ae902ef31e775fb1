// The controls panel: radio toggles for the desktop steering (classic with roll, the
// mouse, casual with neither) and for the phone's (tilt, the touch stick), and a pitch
// inversion toggle for each, mirrored from the control choices when the panel first
// shows and written to them (saved at once) as the player changes them. The desktop row
// shows on a desktop build, the phone row on a phone. Each toggle may be empty, and an
// empty one is skipped. Main thread only.
//
// Wiring: classicControls reports to OnRollEnabledChanged, mouseControls to
// OnMouseEnabledChanged, casualControls to OnCasualEnabledChanged (roll is the opposite
// of casual, so leaving the mouse for casual also turns roll off), tiltControls to
// OnTiltEnabledChanged, both pitch toggles to OnInversePitchChanged; touchControls needs
// no handler: its group turns tilt off, which reports.
#pragma once

#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::ui {
class Toggle;
}

namespace pw::ui {

class ControlsSetting : public platform::core::Component {
  PW_COMPONENT(ControlsSetting)
 public:
  platform::core::Ref<platform::ui::Toggle> classicControls;
  platform::core::Ref<platform::ui::Toggle> mouseControls;
  platform::core::Ref<platform::ui::Toggle> casualControls;
  platform::core::Ref<platform::ui::Toggle> inversePitchStandalone;
  platform::core::Ref<platform::ui::Toggle> touchControls;
  platform::core::Ref<platform::ui::Toggle> tiltControls;
  platform::core::Ref<platform::ui::Toggle> inversePitchMobile;
  /// The desktop row (shown on a desktop build only) and the phone row (on a phone only).
  platform::core::Ref<platform::core::SceneObject> standaloneControls;
  platform::core::Ref<platform::core::SceneObject> mobileControls;

  virtual void OnRollEnabledChanged(bool activated);
  /// Turning the mouse on also turns roll on.
  virtual void OnMouseEnabledChanged(bool activated);
  virtual void OnInversePitchChanged(bool activated);
  virtual void OnTiltEnabledChanged(bool activated);
  /// Roll is the opposite of casual.
  virtual void OnCasualEnabledChanged(bool activated);

  static void Describe(platform::core::TypeBuilder<ControlsSetting>& t);

 protected:
  void OnStart() override;
};

}  // namespace pw::ui

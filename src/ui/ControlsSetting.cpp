// ControlsSetting: the panel's toggles and the control choices.
#include "ui/ControlsSetting.hpp"

#include "flight/ControlsPrefs.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Toggle.hpp"

namespace pw::ui {

using namespace platform::core;
using flight::ControlsPrefs;
using platform::ui::Toggle;

PW_DEFINE_COMPONENT(ControlsSetting)

void ControlsSetting::Describe(TypeBuilder<ControlsSetting>& t) {
  t.Field("classicControls", &ControlsSetting::classicControls)
      .Field("mouseControls", &ControlsSetting::mouseControls)
      .Field("casualControls", &ControlsSetting::casualControls)
      .Field("inversePitchStandalone", &ControlsSetting::inversePitchStandalone)
      .Field("touchControls", &ControlsSetting::touchControls)
      .Field("tiltControls", &ControlsSetting::tiltControls)
      .Field("inversePitchMobile", &ControlsSetting::inversePitchMobile)
      .Field("standaloneControls", &ControlsSetting::standaloneControls)
      .Field("mobileControls", &ControlsSetting::mobileControls)
      .Method<&ControlsSetting::OnRollEnabledChanged>("OnRollEnabledChanged")
      .Method<&ControlsSetting::OnMouseEnabledChanged>("OnMouseEnabledChanged")
      .Method<&ControlsSetting::OnInversePitchChanged>("OnInversePitchChanged")
      .Method<&ControlsSetting::OnTiltEnabledChanged>("OnTiltEnabledChanged")
      .Method<&ControlsSetting::OnCasualEnabledChanged>("OnCasualEnabledChanged");
}

namespace {
/// Switches a toggle that is set on, notifying like a player's change.
void SwitchOn(const Ref<Toggle>& toggle) {
  if (Toggle* t = toggle.Get()) t->SetIsOn(true);
}
// Can switch a toggle off as well as on, which the pitch toggles need because no other toggle
// stands for their off state.
void SetTo(const Ref<Toggle>& toggle, bool on) {
  if (Toggle* t = toggle.Get()) t->SetIsOn(on);
}
}  // namespace

void ControlsSetting::OnStart() {
  const bool mobile = Application::IsMobile();
  // Exactly one of the two rows is shown, but the toggles of both are set below, whichever is
  // visible.
  if (SceneObject* row = standaloneControls.Get()) row->SetActive(!mobile);
  if (SceneObject* row = mobileControls.Get()) row->SetActive(mobile);

  // The mouse is tested before roll because choosing the mouse also stores roll as on. With both
  // flags true, testing roll first would show classic instead of the mouse.
  if (ControlsPrefs::IsMouseEnabled()) {
    // The change notifies, so a wired handler can write the choice back to ControlsPrefs while the
    // panel is still being set up.
    SwitchOn(mouseControls);
  } else if (ControlsPrefs::IsRollEnabled()) {
    SwitchOn(classicControls);
  } else {
    SwitchOn(casualControls);
  }
  SetTo(inversePitchStandalone, ControlsPrefs::IsInversePitch());
  if (ControlsPrefs::IsTiltEnabled()) {
    SwitchOn(tiltControls);
  } else {
    SwitchOn(touchControls);
  }
  // Both pitch toggles read the same stored flag; there is no separate setting for the phone.
  SetTo(inversePitchMobile, ControlsPrefs::IsInversePitch());
}

void ControlsSetting::OnRollEnabledChanged(bool activated) {
  ControlsPrefs::SetIsRollEnabled(activated);
}

void ControlsSetting::OnMouseEnabledChanged(bool activated) {
  ControlsPrefs::SetIsMouseEnabled(activated);
  // Roll is left alone when the mouse goes off, so the toggle chosen next decides it: classic
  // stores true, casual stores false. When the mouse goes on, this also overrides a false that
  // classic may have stored while switching off just before.
  if (activated) ControlsPrefs::SetIsRollEnabled(true);
}

void ControlsSetting::OnInversePitchChanged(bool activated) {
  ControlsPrefs::SetIsInversePitch(activated);
}

void ControlsSetting::OnTiltEnabledChanged(bool activated) {
  // The touch stick has no flag of its own: tilt stored as false is what selects touch when the
  // panel is next set up.
  ControlsPrefs::SetIsTiltEnabled(activated);
}

void ControlsSetting::OnCasualEnabledChanged(bool activated) {
  // Casual on stores roll as false, casual off stores it as true. The call goes through the
  // virtual roll handler, so a subclass that overrides that one sees casual changes too.
  OnRollEnabledChanged(!activated);
}

}  // namespace pw::ui

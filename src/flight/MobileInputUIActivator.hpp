// Shows the tilt-steering UI or the touch-control UI (the touch stick), following the tilt
// choice of the control preferences: at once when the choice changes (the settings panel),
// when the component starts, and again at Play. Deactivation comes first, so an object in
// both lists ends up shown. It hears the changes while enabled, and again after being
// enabled anew. Main thread only.
#pragma once

#include <vector>

#include "platform/core/Object.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::flight {

class MobileInputUIActivator : public platform::core::Component {
  PW_COMPONENT(MobileInputUIActivator)
 public:
  /// Shown in tilt mode.
  std::vector<platform::core::Ref<platform::core::SceneObject>> tiltUIElements;
  /// Shown in touch mode.
  std::vector<platform::core::Ref<platform::core::SceneObject>> touchUIElements;

  bool IsTiltUiMode() const { return _isTiltUiMode; }

  void HandleTiltEnabled();
  void HandleTiltDisabled();
  void UpdateUI();

  static void Describe(platform::core::TypeBuilder<MobileInputUIActivator>& t) {
    t.Field("tiltUIElements", &MobileInputUIActivator::tiltUIElements)
        .Field("touchUIElements", &MobileInputUIActivator::touchUIElements)
        .Method<&MobileInputUIActivator::UpdateUI>("UpdateUI");
  }

 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  bool _isTiltUiMode = false;
  bool _hasStarted = false;
};

}  // namespace pw::flight

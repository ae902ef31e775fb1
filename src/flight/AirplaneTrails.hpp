// Switches the aeroplane's wing-tip trails on and off and wipes them. The crash handling
// and the level bounds switch them off and wipe them; scene events may switch them on.
#pragma once

#include "platform/core/Object.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::flight {

class AirplaneTrails : public platform::core::Component {
  PW_COMPONENT(AirplaneTrails)
 public:
  /// Parent of the aeroplane's trail renderers; unset, every operation does nothing.
  platform::core::Ref<platform::core::SceneObject> trailsContainer;

  /// Activates the container.
  virtual void ActivateTrails();
  /// Deactivates the container.
  virtual void DeactivateTrails();
  /// Wipes the points of every trail renderer in the container and below it that is on an
  /// active object; trails in a deactivated container are left as they are.
  virtual void ClearTrails();

  static void Describe(platform::core::TypeBuilder<AirplaneTrails>& t) {
    t.Field("trailsContainer", &AirplaneTrails::trailsContainer)
        .Method<&AirplaneTrails::ActivateTrails>("ActivateTrails")
        .Method<&AirplaneTrails::DeactivateTrails>("DeactivateTrails")
        .Method<&AirplaneTrails::ClearTrails>("ClearTrails");
  }
};

}  // namespace pw::flight

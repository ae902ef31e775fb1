// Switches the aeroplane's wing-tip trails on and off and wipes them. The crash handling
// and the level bounds switch them off and wipe them; scene events may switch them on.
// Each frame it sets how thick the vapour is (the trail renderers' strength): none in
// calm, slow flight, a faint wisp at full speed, full trails in a tight turn. The
// aeroplane's rigid body (on the same object) gives the speed and the turn.
#pragma once

#include <vector>

#include "platform/core/Object.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::render {
class TrailRenderer;
}

namespace pw::flight {

class AirplaneTrails : public platform::core::Component {
  PW_COMPONENT(AirplaneTrails)
 public:
  /// Parent of the aeroplane's trail renderers; unset, every operation does nothing.
  platform::core::Ref<platform::core::SceneObject> trailsContainer;
  /// m/s: from vapourSpeed to fullSpeed the wisp of speed grows to speedStrength.
  float vapourSpeed = 31;
  float fullSpeed = 35;
  float speedStrength = 0.12f;
  /// Degrees a second the aeroplane turns (about any axis): from turnRate the trails
  /// thicken, full at fullTurnRate; below minTurnSpeed (m/s: rolling on the runway) none.
  float turnRate = 12;
  float fullTurnRate = 40;
  float minTurnSpeed = 15;

  /// The vapour's strength (0..1) at this speed (m/s) and turn rate (degrees a second).
  float VapourStrength(float speed, float turnDegreesPerSecond) const;

  /// Activates the container.
  virtual void ActivateTrails();
  /// Deactivates the container.
  virtual void DeactivateTrails();
  /// Wipes the points of every trail renderer in the container and below it that is on an
  /// active object; trails in a deactivated container are left as they are.
  virtual void ClearTrails();

  static void Describe(platform::core::TypeBuilder<AirplaneTrails>& t) {
    t.Field("trailsContainer", &AirplaneTrails::trailsContainer)
        .Field("vapourSpeed", &AirplaneTrails::vapourSpeed)
        .Field("fullSpeed", &AirplaneTrails::fullSpeed)
        .Field("speedStrength", &AirplaneTrails::speedStrength)
        .Field("turnRate", &AirplaneTrails::turnRate)
        .Field("fullTurnRate", &AirplaneTrails::fullTurnRate)
        .Field("minTurnSpeed", &AirplaneTrails::minTurnSpeed)
        .Method<&AirplaneTrails::ActivateTrails>("ActivateTrails")
        .Method<&AirplaneTrails::DeactivateTrails>("DeactivateTrails")
        .Method<&AirplaneTrails::ClearTrails>("ClearTrails");
  }

 protected:
  void OnUpdate() override;

 private:
  std::vector<platform::render::TrailRenderer*> _trails;
};

}  // namespace pw::flight

// On the aeroplane: raises OnTakeOffEvent when its contact with a take-off platform ends
// more than a second after the recorded landing. Landings are recorded at most once per
// ten seconds. Times in seconds of scaled time; both comparisons are strict.
// The aeroplane touches the platform with several parts (the wheels, the fuselage, a wing
// tip, the tail): the contact begins with the first of them and ends with the last, so a
// tail that scrapes the runway during the take-off run is no new landing that would
// swallow the departure a moment later.
#pragma once

#include "events/GameActions.hpp"
#include "platform/core/StaticEvent.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::events {

class TakeOffPublisher : public platform::core::Component {
  PW_COMPONENT(TakeOffPublisher)
 public:
  /// The aeroplane left the runway; can come more than once per level.
  static inline platform::core::StaticEvent<GameActions::SimpleAction, TakeOffPublisher>
      OnTakeOffEvent{"OnTakeOffEvent"};
  static constexpr float MIN_LANDING_DURATION = 1.0f;
  static constexpr float MIN_TIME_BETWEEN_LANDINGS = 10.0f;

  /// Scaled time of the recorded landing; negative while none is recorded.
  float CollisionEnterTime() const { return _collisionEnterTime; }

 protected:
  void OnCollisionBegin(const platform::core::Collision& collision) override;
  void OnCollisionEnd(const platform::core::Collision& collision) override;
  /// Out of the physics world meanwhile: its contacts ended unheard.
  void OnEnable() override { _platformContacts = 0; }

 private:
  float _collisionEnterTime = -1;
  /// Parts of the aeroplane touching a take-off platform now.
  int _platformContacts = 0;
};

}  // namespace pw::events

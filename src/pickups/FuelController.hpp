// The fuel tank, the level's clock: full when the level loads, burning from the first
// take-off at a steady rate of scaled time, topped up by every collected sphere and
// refilled by a granted revive. Raises the low-fuel and empty events the HUD, the sound
// and the level failure listen to (FuelEvents, in the game's shared vocabulary).
#pragma once

#include "events/FuelEvents.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::pickups {

class FuelController : public platform::core::Component, public events::FuelEvents {
  PW_COMPONENT(FuelController)
 public:
  /// OnFuelLowEvent comes when fuel falls below this while burning; once until fuel rises
  /// again. OnFuelEmptyEvent comes when it reaches 0 while burning.
  static constexpr float LOW_FUEL_PERCENT = 0.25f;

  /// Hundredths of a full tank per second of scaled time.
  float consumptionRate = 1;
  /// Added per collected sphere.
  float pickupFuelAmount = 0.25f;
  /// In the tank after a granted revive.
  float reviveFuelAmount = 0.5f;

  /// 1 is a full tank; no upper limit; may end slightly below 0.
  float fuelAmount() const { return _fuelAmount; }
  bool IsConsuming() const { return _isConsuming; }

  static void Describe(platform::core::TypeBuilder<FuelController>& t) {
    t.Field("consumptionRate", &FuelController::consumptionRate)
        .Field("pickupFuelAmount", &FuelController::pickupFuelAmount)
        .Field("reviveFuelAmount", &FuelController::reviveFuelAmount);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void HandlePickupCollected();
  void HandleTakeOff();
  void HandleRevive();

  float _fuelAmount = 0;
  bool _isConsuming = false;
  bool _lowFuelRegistered = false;
};

}  // namespace pw::pickups

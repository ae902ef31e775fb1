// Burning, topping up and refilling the tank.
#include "pickups/FuelController.hpp"

#include "events/TakeOffPublisher.hpp"
#include "outcome/RevivePermissionProvider.hpp"
#include "pickups/PickupSphere.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"

namespace pw::pickups {

using events::GameActions;
using events::TakeOffPublisher;
using outcome::RevivePermissionProvider;
using platform::core::Time;

// Drains a fuel level frame by frame once take-off or a revive switches burning on; reporting
// empty switches it off. Collected spheres only add fuel, so one taken after the empty event
// doesn't start the burning again. The handlers are attached while the component is enabled, and
// the per-frame update raises both fuel events.
PW_DEFINE_COMPONENT(FuelController)

void FuelController::OnEnable() {
  PickupSphere::OnCollectEvent.Subscribe(
      PickupSphere::OnCollectAction::Of<&FuelController::HandlePickupCollected>(this));
  TakeOffPublisher::OnTakeOffEvent.Subscribe(
      GameActions::SimpleAction::Of<&FuelController::HandleTakeOff>(this));
  RevivePermissionProvider::OnReviveGranted.Subscribe(
      GameActions::SimpleAction::Of<&FuelController::HandleRevive>(this));
}

void FuelController::OnDisable() {
  PickupSphere::OnCollectEvent.Unsubscribe(
      PickupSphere::OnCollectAction::Of<&FuelController::HandlePickupCollected>(this));
  TakeOffPublisher::OnTakeOffEvent.Unsubscribe(
      GameActions::SimpleAction::Of<&FuelController::HandleTakeOff>(this));
  RevivePermissionProvider::OnReviveGranted.Unsubscribe(
      GameActions::SimpleAction::Of<&FuelController::HandleRevive>(this));
}

void FuelController::OnStart() {
  _fuelAmount = 1;
}

void FuelController::HandleTakeOff() {
  _isConsuming = true;
}

void FuelController::HandlePickupCollected() {
  _fuelAmount += pickupFuelAmount;
  // Re-arms the low-fuel event only if the top-up reaches the threshold: 0.05 + 0.25 = 0.30 does,
  // -0.01 + 0.25 = 0.24 does not.
  if (_fuelAmount >= LOW_FUEL_PERCENT) _lowFuelRegistered = false;
}

void FuelController::HandleRevive() {
  _isConsuming = true;
  _fuelAmount = reviveFuelAmount;
  if (_fuelAmount > LOW_FUEL_PERCENT) _lowFuelRegistered = false;
  Owner().SetActive(true);
}

void FuelController::OnUpdate() {
  if (_isConsuming) {
    // At rate 1 a second burns 0.01: a full tank lasts 100 s and a sphere's 0.25 adds 25 s.
    _fuelAmount -= consumptionRate * Time::DeltaTime() * 0.01f;
    if (!_lowFuelRegistered && _fuelAmount < LOW_FUEL_PERCENT) {
      _lowFuelRegistered = true;
      RaiseFuelLow();
    }
  }
  // With nobody listening the tank keeps draining; the event comes once someone does.
  if (_fuelAmount <= 0 && _isConsuming && OnFuelEmptyEvent.HasSubscribers()) {
    // Cleared before raising, so a revive granted inside a handler keeps the burning it switched
    // on.
    _isConsuming = false;
    RaiseFuelEmpty();
  }
}

}  // namespace pw::pickups

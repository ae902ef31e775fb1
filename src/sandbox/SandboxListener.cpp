/*
 * Counts beacons and logs Play presses, reacting to two static events that it joins on enable and
 * leaves on disable. SandboxBeacon polls the tally through Heard() before it finishes, and beacons
 * raised while this component is disabled are not added to it.
 */
#include "sandbox/SandboxListener.hpp"

#include "events/UIEventsPublisher.hpp"
#include "platform/core/Log.hpp"
#include "sandbox/SandboxBeacon.hpp"

namespace pw::sandbox {

using events::GameActions;
using events::UIEventsPublisher;
using platform::core::Log;

PW_DEFINE_COMPONENT(SandboxListener)

void SandboxListener::OnEnable() {
  SandboxBeacon::OnBeaconEvent.Subscribe(
      GameActions::SimpleAction::Of<&SandboxListener::HandleBeacon>(this));
  UIEventsPublisher::OnPlayEvent.Subscribe(
      GameActions::SimpleAction::Of<&SandboxListener::HandlePlay>(this));
}

void SandboxListener::OnDisable() {
  // The events are static and outlive this object, so each Subscribe in OnEnable has its
  // counterpart here, built from the same method and object.
  SandboxBeacon::OnBeaconEvent.Unsubscribe(
      GameActions::SimpleAction::Of<&SandboxListener::HandleBeacon>(this));
  UIEventsPublisher::OnPlayEvent.Unsubscribe(
      GameActions::SimpleAction::Of<&SandboxListener::HandlePlay>(this));
}

void SandboxListener::HandleBeacon() {
  _heard++;
  Log::Info("listener: heard beacon " + std::to_string(_heard));
}

void SandboxListener::HandlePlay() {
  Log::Info("listener: Play was pressed");
}

}  // namespace pw::sandbox

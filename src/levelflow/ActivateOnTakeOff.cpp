#include "levelflow/ActivateOnTakeOff.hpp"

#include "events/TakeOffPublisher.hpp"
#include "platform/core/SceneObject.hpp"

namespace pw::levelflow {

using events::GameActions;
using events::TakeOffPublisher;
using platform::core::SceneObject;

PW_DEFINE_COMPONENT(ActivateOnTakeOff)

void ActivateOnTakeOff::OnEnable() {
  TakeOffPublisher::OnTakeOffEvent.Subscribe(
      GameActions::SimpleAction::Of<&ActivateOnTakeOff::OnTakeOff>(this));
}

void ActivateOnTakeOff::OnDisable() {
  TakeOffPublisher::OnTakeOffEvent.Unsubscribe(
      GameActions::SimpleAction::Of<&ActivateOnTakeOff::OnTakeOff>(this));
}

// A scheduled activation still runs if the component is disabled meanwhile: the objects
// were promised to the player at take-off.
void ActivateOnTakeOff::OnTakeOff() {
  if (onlyFirstTakeOff && _tookOff) return;
  _tookOff = true;
  Schedule<&ActivateOnTakeOff::OnTakeOffCore>(delay);
}

void ActivateOnTakeOff::OnTakeOffCore() {
  for (const auto& entry : objectsToActivate) {
    if (SceneObject* object = entry.Get()) object->SetActive(true);
  }
}

}  // namespace pw::levelflow

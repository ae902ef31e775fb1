/*
 * Raises OnPlayEvent for its subscribers when PublishPlay is called.
 */
#include "levelflow/UIEventsPublisher.hpp"

namespace pw::levelflow {

PW_DEFINE_COMPONENT(UIEventsPublisher)

void UIEventsPublisher::PublishPlay() {
  OnPlayEvent.Raise();
}

}  // namespace pw::levelflow

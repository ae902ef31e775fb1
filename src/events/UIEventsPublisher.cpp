/*
 * Raises the one static Play event, whichever instance's PublishPlay is called.
 */
#include "events/UIEventsPublisher.hpp"

namespace pw::events {

PW_DEFINE_COMPONENT(UIEventsPublisher)

void UIEventsPublisher::PublishPlay() {
  OnPlayEvent.Raise();
}

}  // namespace pw::events

#include "levelflow/UIEventsPublisher.hpp"

namespace pw::levelflow {

PW_REGISTER_COMPONENT(UIEventsPublisher)

void UIEventsPublisher::PublishPlay() {
  OnPlayEvent.Raise();
}

}  // namespace pw::levelflow

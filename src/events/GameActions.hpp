// The handler type of almost every game event: a parameterless operation of one
// component, bound with SimpleAction::Of<&Class::Operation>(this).
#pragma once

#include "platform/core/StaticEvent.hpp"

namespace pw::events {

struct GameActions {
  using SimpleAction = platform::core::EventHandler<struct SimpleActionTag>;
};

}  // namespace pw::events

// Owns the menu's Play event. The main menu's Play button calls PublishPlay; the level
// start sequence calls it too when a level plays on start.
#pragma once

#include "events/GameActions.hpp"
#include "platform/core/StaticEvent.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::events {

class UIEventsPublisher : public platform::core::Component {
  PW_COMPONENT(UIEventsPublisher)
 public:
  /// Raised when the player presses Play.
  static inline platform::core::StaticEvent<GameActions::SimpleAction, UIEventsPublisher>
      OnPlayEvent{"OnPlayEvent"};

  /// Raises OnPlayEvent; does nothing when nobody listens.
  virtual void PublishPlay();

  static void Describe(platform::core::TypeBuilder<UIEventsPublisher>& t) {
    t.Method<&UIEventsPublisher::PublishPlay>("PublishPlay");
  }
};

}  // namespace pw::events

/*
 * OnStart schedules Done, which runs onDone; an earlier direct call cancels nothing scheduled.
 */
#include "levelflow/LoadAfterDelay.hpp"

namespace pw::levelflow {

PW_DEFINE_COMPONENT(LoadAfterDelay)

void LoadAfterDelay::OnStart() {
  Schedule<&LoadAfterDelay::Done>(delay);
}

void LoadAfterDelay::Done() {
  platform::core::InvokeAll(onDone);
}

}  // namespace pw::levelflow

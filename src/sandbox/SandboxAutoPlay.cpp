/*
 * Schedules a single PublishPlay for delay seconds after the start; an empty publisher skips it.
 */
#include "sandbox/SandboxAutoPlay.hpp"

namespace pw::sandbox {

PW_DEFINE_COMPONENT(SandboxAutoPlay)

void SandboxAutoPlay::OnStart() {
  Schedule<&SandboxAutoPlay::Press>(delay);
}

void SandboxAutoPlay::Press() {
  if (auto* p = publisher.Get()) p->PublishPlay();
}

}  // namespace pw::sandbox

/*
 * Asks the run's recording to save itself under the scene's name, or logs a warning and leaves
 * without a request when no recording is available.
 */
#include "levelflow/SaveReplayButton.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/RunRecording.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"

namespace pw::levelflow {

using platform::core::RunRecording;

PW_DEFINE_COMPONENT(SaveReplayButton)

void SaveReplayButton::Save() {
  if (!RunRecording::Available()) {
    platform::core::Log::Warning(
        "replay: this run keeps no recording to save (--record keeps one)");
    return;
  }
  RunRecording::RequestSave(GetScene().Name());
}

}  // namespace pw::levelflow

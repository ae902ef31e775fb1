// Which button the pause shortcut presses.
#include "play/PauseShortcut.hpp"

#include "platform/core/Scene.hpp"
#include "platform/input/VirtualInput.hpp"
#include "platform/services/Services.hpp"
#include "platform/ui/PointerRouter.hpp"

namespace pw::play {

void PauseShortcut::BeforeFrame(platform::core::Scene& scene) {
  if (!platform::input::VirtualInput::GetButtonDown(BUTTON)) return;
  // A card over the game (the ad, the leaderboard) takes the key for itself.
  if (platform::services::Services::ModalCardShowing()) return;
  // Find sees active objects only: the resume button is there while the panel shows, the
  // revive button while the fail card does (Esc flies on from either).
  platform::core::SceneObject* button = scene.Find(RESUME_BUTTON);
  if (button == nullptr) button = scene.Find(REVIVE_BUTTON);
  if (button == nullptr) button = scene.Find(PAUSE_BUTTON);
  if (button != nullptr) platform::ui::PointerRouter::Main().ClickObject(*button);
}

}  // namespace pw::play

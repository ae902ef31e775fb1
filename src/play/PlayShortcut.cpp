// Which button the Play shortcut presses.
#include "play/PlayShortcut.hpp"

#include "platform/core/Scene.hpp"
#include "platform/input/VirtualInput.hpp"
#include "platform/ui/PointerRouter.hpp"

namespace pw::play {

void PlayShortcut::BeforeFrame(platform::core::Scene& scene) {
  if (!platform::input::VirtualInput::GetButtonDown(BUTTON)) return;
  // Find sees active objects only: the menu is switched off 3 s after Play.
  if (platform::core::SceneObject* play = scene.Find(PLAY_BUTTON)) {
    platform::ui::PointerRouter::Main().ClickObject(*play);
  }
}

}  // namespace pw::play

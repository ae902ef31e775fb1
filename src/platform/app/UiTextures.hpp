// The pictures the canvas shows by sprite name that are not its own procedural shapes:
// textures from content/textures/textures.json (the HUD's "sphere_glow"), made or read on
// first use and kept for the renderer's life. A name that cannot be made is told once in
// the log and draws as a plain rectangle. Main thread, with the window's context current.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/draw/CanvasRenderer.hpp"

namespace pw::platform::app {

class UiTextures {
 public:
  UiTextures() = default;
  /// Frees the textures: the context must still be current.
  ~UiTextures();
  UiTextures(const UiTextures&) = delete;
  UiTextures& operator=(const UiTextures&) = delete;

  /// The texture of this name (id 0 when it cannot be made).
  ui::draw::UiTexture Find(std::string_view name);

 private:
  struct Entry {
    std::string name;
    ui::draw::UiTexture texture;
  };
  std::vector<Entry> _entries;
};

}  // namespace pw::platform::app

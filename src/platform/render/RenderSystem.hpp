// RenderSystem: the window back end's part of the frame. After the late per-frame calls
// it draws the active scene: every enabled MeshRenderer and TrailRenderer seen from
// Camera::Main(), that camera's post-effects, then the canvas. Headless runs have none,
// so nothing is drawn and the data model above is all there is. Main thread only.
#pragma once

#include "platform/core/Engine.hpp"

namespace pw::platform::render {

class RenderSystem : public core::EngineSystem {
 public:
  /// Draws one frame of the scene (frame step 4, after the late per-frame calls).
  void Render(core::Scene& scene) override = 0;
};

}  // namespace pw::platform::render

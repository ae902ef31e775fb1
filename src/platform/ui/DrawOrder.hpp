// The order in which the UI is drawn, back to front; the pointer takes the same order
// front to back. Root canvases go by sort order (equal orders by scene order); inside a
// canvas, depth first: an object before its children, earlier siblings before later
// ones, so the last child is on top. Only active objects, enabled graphics and enabled
// canvases count. Main thread only.
#pragma once

#include <vector>

#include "platform/core/Scene.hpp"

namespace pw::platform::ui {

class Canvas;
class Graphic;

/// The scene's active, enabled root canvases, back to front.
std::vector<Canvas*> CanvasesBackToFront(const core::Scene& scene);
/// The same into out (cleared first): a frame that keeps out allocates nothing.
void CanvasesBackToFront(const core::Scene& scene, std::vector<Canvas*>& out);
/// Appends the canvas's enabled graphics on active objects, back to front (canvases
/// nested in it included).
void GraphicsBackToFront(const Canvas& canvas, std::vector<Graphic*>& out);

}  // namespace pw::platform::ui

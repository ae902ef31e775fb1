// DrawOrder: walking the canvases and their objects in drawing order.
#include "platform/ui/DrawOrder.hpp"

#include <algorithm>

#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"

namespace pw::platform::ui {

namespace {
void Collect(const core::SceneObject& object, std::vector<Graphic*>& out) {
  if (!object.ActiveSelf() || object.IsDestroying()) return;
  for (const auto& c : object.Components()) {
    auto* graphic = dynamic_cast<Graphic*>(c.get());
    if (graphic != nullptr && graphic->IsActiveAndEnabled()) out.push_back(graphic);
  }
  for (const core::Transform* child : object.GetTransform().Children()) {
    Collect(child->Owner(), out);
  }
}
}  // namespace

std::vector<Canvas*> CanvasesBackToFront(const core::Scene& scene) {
  std::vector<Canvas*> canvases;
  scene.FindAll(canvases);
  std::erase_if(canvases, [](const Canvas* c) { return !c->IsActiveAndEnabled() || !c->IsRoot(); });
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return canvases;
}

void GraphicsBackToFront(const Canvas& canvas, std::vector<Graphic*>& out) {
  if (!canvas.Owner().ActiveInHierarchy()) return;
  Collect(canvas.Owner(), out);
}

}  // namespace pw::platform::ui

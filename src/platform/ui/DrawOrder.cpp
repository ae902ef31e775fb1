// DrawOrder: walking the canvases and their objects in drawing order.
#include "platform/ui/DrawOrder.hpp"

#include <algorithm>
#include <cstdint>

#include "platform/core/ProcessState.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"

namespace pw::platform::ui {

namespace {
void Collect(const core::SceneObject& object, std::vector<Graphic*>& out) {
  if (!object.ActiveSelf() || object.IsDestroying()) return;
  for (const auto& c : object.Components()) {
    auto* graphic = core::ComponentAs<Graphic>(c.get());
    if (graphic != nullptr && graphic->IsActiveAndEnabled()) out.push_back(graphic);
  }
  for (const core::Transform* child : object.GetTransform().Children()) {
    Collect(child->Owner(), out);
  }
}
}  // namespace

namespace {
/// The scene's canvases, active or not, as last found; found again when objects came or went.
struct FoundCanvases {
  std::uint64_t changes = 0;
  std::vector<core::Ref<Canvas>> all;
};
}  // namespace

void CanvasesBackToFront(const core::Scene& scene, std::vector<Canvas*>& out) {
  FoundCanvases& found = core::ProcessState::Slot<FoundCanvases>();
  if (found.changes != scene.Changes()) {
    found.changes = scene.Changes();
    std::vector<Canvas*> all;
    scene.FindAll(all, true);
    found.all.assign(all.begin(), all.end());
  }
  out.clear();
  for (const core::Ref<Canvas>& ref : found.all) {
    Canvas* c = ref.Get();
    if (c == nullptr || c->IsDestroying() || c->Owner().IsDestroying()) continue;
    if (!c->IsActiveAndEnabled() || !c->IsRoot()) continue;
    // By sort order, equal orders in scene order: an insertion keeps them (and, unlike
    // std::stable_sort, takes no memory).
    auto at = out.end();
    while (at != out.begin() && (*(at - 1))->sortOrder > c->sortOrder) --at;
    out.insert(at, c);
  }
}

std::vector<Canvas*> CanvasesBackToFront(const core::Scene& scene) {
  std::vector<Canvas*> canvases;
  CanvasesBackToFront(scene, canvases);
  return canvases;
}

void GraphicsBackToFront(const Canvas& canvas, std::vector<Graphic*>& out) {
  if (!canvas.Owner().ActiveInHierarchy()) return;
  Collect(canvas.Owner(), out);
}

}  // namespace pw::platform::ui

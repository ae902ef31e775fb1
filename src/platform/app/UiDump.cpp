// UiDump: walking the canvases as they are drawn and hit, and writing what is there.
#include "platform/app/UiDump.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/DrawOrder.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/PointerHandler.hpp"
#include "platform/ui/PointerRouter.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/TextLabel.hpp"

namespace pw::platform::app {

namespace {

using nlohmann::json;

/// Rounded to the unit, and written short (760.8, not 760.8000000000001).
float Round(double v, double unit) {
  return static_cast<float>(std::round(v / unit) * unit);
}

/// [x, y, w, h] in pixels from the screen's top-left corner.
json ScreenBox(const ui::RectTransform& rect) {
  const ui::Rect r = rect.ScreenRect();
  // ScreenRect counts y upwards from the bottom, so the top edge is flipped: on a screen 720 high,
  // a box with min.y 600 and height 40 has its top at 80.
  const double top = static_cast<double>(ui::Canvas::ScreenHeight()) - (r.min.y + r.size.y);
  return json::array(
      {Round(r.min.x, 0.1), Round(top, 0.1), Round(r.size.x, 0.1), Round(r.size.y, 0.1)});
}

/// The object of the control a click at the rectangle's centre would reach, when that
/// control takes it (interactable, in interactable groups).
const core::SceneObject* ClickedAt(const ui::RectTransform& rect) {
  const ui::Rect r = rect.ScreenRect();
  // An empty rectangle has nothing to click, though its centre point could still fall on some
  // other control.
  if (r.size.x <= 0.0f || r.size.y <= 0.0f) return nullptr;
  const math::Vec2 centre = r.min + r.size * 0.5f;
  ui::PointerHandler* handler = ui::PointerRouter::Main().HandlerAt(centre.x, centre.y);
  // Casts across from the handler interface to the component that implements it. The result is
  // null both when nothing was hit and when the handler is not a component.
  auto* component = dynamic_cast<core::Component*>(handler);
  if (component == nullptr) return nullptr;
  if (const auto* button = dynamic_cast<const ui::Button*>(component)) {
    if (!button->IsInteractable()) return nullptr;
  }
  return &component->Owner();
}

// The object counts as above itself, and a null candidate gives false. Used in both directions: to
// see whether the control that was hit holds a label, and to gather the labels under a button.
bool IsSelfOrAbove(const core::SceneObject* candidate, const core::SceneObject& object) {
  for (const core::SceneObject* o = &object; o != nullptr; o = o->Parent()) {
    if (o == candidate) return true;
  }
  return false;
}

// Labels come first in the list, then buttons. A label inside a button therefore shows up twice:
// as its own element and within the button's text.
json Canvas(const ui::Canvas& canvas) {
  json elements = json::array();
  std::vector<ui::Graphic*> graphics;
  ui::GraphicsBackToFront(canvas, graphics);
  // Buttons in the order their first graphic is drawn; the rest of the labels as drawn.
  std::vector<const ui::Button*> buttons;
  canvas.Owner().GetComponentsInChildren(buttons);
  for (const ui::Graphic* g : graphics) {
    const auto* label = dynamic_cast<const ui::TextLabel*>(g);
    const auto* rect = g->Owner().GetComponent<ui::RectTransform>();
    if (label == nullptr || rect == nullptr) continue;
    // A label seldom takes clicks itself, so a hit on an object above it counts: the text of a
    // button is clickable when that button takes the click.
    const core::SceneObject* clicked = ClickedAt(*rect);
    elements.push_back({{"kind", "label"},
                        {"path", g->Owner().Path()},
                        {"text", label->Text()},
                        {"rect", ScreenBox(*rect)},
                        {"alpha", Round(g->VisibleAlpha(), 0.001)},
                        {"clicks", clicked != nullptr && IsSelfOrAbove(clicked, g->Owner())}});
  }
  for (const ui::Button* button : buttons) {
    const core::SceneObject& owner = button->Owner();
    const auto* rect = owner.GetComponent<ui::RectTransform>();
    // Disabled buttons are left out, but interactability is not tested here, so a button that
    // takes no clicks is still listed.
    if (!button->Enabled() || rect == nullptr) continue;
    std::string text;
    for (const ui::Graphic* g : graphics) {
      const auto* label = dynamic_cast<const ui::TextLabel*>(g);
      // Empty labels are skipped so they add no blank lines; labels "Play" and "Level 3" give
      // "Play\nLevel 3", in drawing order.
      if (label == nullptr || !IsSelfOrAbove(&owner, g->Owner()) || label->Text().empty()) continue;
      if (!text.empty()) text += '\n';
      text += label->Text();
    }
    // How faded the button is: its groups and its picture's fade, not the picture's own
    // colour (a button's picture is often a faint shadow).
    const auto* picture = owner.GetComponent<ui::Graphic>();
    float alpha = ui::CanvasGroup::AlphaAt(owner);
    // Groups at 0.5 and a picture at 0.8 give 0.4. With no picture, or a disabled one, the groups
    // alone decide.
    if (picture != nullptr && picture->Enabled()) alpha *= picture->RenderAlpha();
    // Stricter than for a label: the control hit must sit on this very object, so a child control
    // that takes the click makes "clicks" false.
    elements.push_back({{"kind", "button"},
                        {"path", owner.Path()},
                        {"text", text},
                        {"rect", ScreenBox(*rect)},
                        {"alpha", Round(alpha, 0.001)},
                        {"clicks", ClickedAt(*rect) == &owner}});
  }
  return {{"path", canvas.Owner().Path()}, {"elements", std::move(elements)}};
}

}  // namespace

std::string DescribeUi(const core::Scene& scene) {
  json canvases = json::array();
  for (const ui::Canvas* canvas : ui::CanvasesBackToFront(scene)) {
    canvases.push_back(Canvas(*canvas));
  }
  // The time is kept to four decimals: 1.23456 becomes 1.2346.
  const json dump = {{"scene", scene.Name()},
                     {"time", std::round(core::Time::RealTimeExact() * 1e4) / 1e4},
                     {"frame", core::Time::FrameCount()},
                     {"screen", {ui::Canvas::ScreenWidth(), ui::Canvas::ScreenHeight()}},
                     {"canvases", std::move(canvases)}};
  return dump.dump(1) + "\n";
}

core::Result<void> WriteUiDump(const std::filesystem::path& file, const core::Scene& scene) {
  std::error_code ec;
  // A bare file name has no parent, and asking to create an empty path would be an error. A folder
  // that already exists is not one.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return core::Fail(file.string() + ": cannot make the ui dump's folder: " + ec.message());
  // The text is made before the file is opened, because opening it empties whatever it held.
  const std::string text = DescribeUi(scene);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so the stream must be tested after it, or a failed last write
  // would go unnoticed. The same test catches a file that did not open.
  out.close();
  if (!out) return core::Fail(file.string() + ": cannot write the ui dump");
  return core::Ok();
}

void UiDumps::Add(std::filesystem::path file, double seconds) {
  Request request{std::move(file), seconds};
  auto at =
      std::upper_bound(_pending.begin(), _pending.end(), request,
                       [](const Request& a, const Request& b) { return a.seconds < b.seconds; });
  _pending.insert(at, std::move(request));
}

void UiDumps::Due() {
  const double now = core::Time::RealTimeExact();
  // The list is sorted by time, so the first request that is not due ends the search.
  while (!_pending.empty() && _pending.front().seconds <= now + core::Time::DUE_TOLERANCE) {
    // Copied because the erase destroys the original. Erasing before the write means a failed dump
    // is not tried again.
    const Request request = _pending.front();
    _pending.erase(_pending.begin());
    core::Scene* scene = core::SceneManager::ActiveScene();
    core::Result<void> written = scene != nullptr
                                     ? WriteUiDump(request.file, *scene)
                                     : core::Fail(request.file.string() + ": no scene to dump");
    if (written.ok()) {
      core::Log::Info("ui dump: " + request.file.string());
    } else {
      core::Log::Error(written.Error());
      _failed = true;
    }
  }
}

// Meant for the end of the run, since it drops what is still pending. A second call logs nothing
// more but returns the same result, because _failed is never reset.
bool UiDumps::Finish() {
  for (const Request& request : _pending) {
    core::Log::Error(request.file.string() + ": no ui dump: the run ended at " +
                     std::to_string(core::Time::RealTimeExact()) + " s, before " +
                     std::to_string(request.seconds) + " s");
    _failed = true;
  }
  _pending.clear();
  return !_failed;
}

}  // namespace pw::platform::app

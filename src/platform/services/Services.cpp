/*
 * Keeps the back ends of the platform services and drives them once per frame: BeforeFrame runs
 * the queued calls, then polls each back end, so a call posted during a poll waits for the next
 * frame. It also places prefabs on the active scene's canvas and counts open modal cards. That
 * count lives in the process state, so it can be asked for without a Services instance.
 */
#include "platform/services/Services.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/services/RecordingServices.hpp"
#include "platform/services/ServiceCards.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/PanelWords.hpp"

namespace pw::platform::services {

using core::Log;

namespace {
struct ModalSlot {
  int open = 0;
};
}  // namespace

Services::Services(core::Engine& engine, ServicesConfig config, ServiceBackends backends)
    : _engine(engine), _config(std::move(config)), _backends(std::move(backends)) {
  // Each gap is filled here because Ads(), Games(), Link() and Reminders() dereference without a
  // null check.
  if (!_backends.ads) _backends.ads = std::make_unique<RecordingAds>();
  if (!_backends.games) _backends.games = std::make_unique<RecordingGames>();
  if (!_backends.links) _backends.links = std::make_unique<RecordingLinks>();
  if (!_backends.notifications) {
    _backends.notifications = std::make_unique<RecordingNotifications>();
  }
  if (_current != nullptr) Log::Warning("a second set of platform services replaces the first");
  _current = this;
}

Services::~Services() {
  // A newer instance may have taken over _current; destroying the older one must leave that
  // pointer alone.
  if (_current == this) _current = nullptr;
}

void Services::Post(std::function<void()> call) {
  if (call) _posted.push_back(std::move(call));
}

void Services::BeforeFrame(core::Scene&) {
  std::vector<std::function<void()>> due;
  // Swapping first means a call that posts again appends to the emptied _posted, not to the vector
  // being walked, whose iterators a push_back could invalidate.
  due.swap(_posted);
  for (auto& call : due) call();
  _backends.ads->Poll();
  _backends.games->Poll();
  _backends.links->Poll();
  _backends.notifications->Poll();
}

core::SceneObject* Services::ShowOnCanvas(std::string_view prefab) {
  core::Scene* scene = _engine.ActiveScene();
  ui::Canvas* canvas = scene ? scene->FindFirst<ui::Canvas>() : nullptr;
  if (canvas == nullptr) {
    Log::Warning("services: no canvas in the scene to show " + std::string(prefab) + " on");
    return nullptr;
  }
  core::SceneObject* shown = _engine.Loader().InstantiatePrefab(
      *scene, prefab, {0, 0, 0}, math::QUAT_IDENTITY, &canvas->Owner());
  // The panel's words in the player's language.
  if (shown != nullptr) ui::TranslatePanel(*shown);
  return shown;
}

void Services::ShowToast(const std::string& text) {
  core::SceneObject* shown = ShowOnCanvas(Toast::PREFAB);
  if (shown == nullptr) return;
  if (Toast* toast = shown->GetComponent<Toast>()) toast->SetMessage(text);
}

bool Services::ModalCardShowing() {
  return core::ProcessState::Slot<ModalSlot>().open > 0;
}

void Services::ModalCardOpened() {
  core::ProcessState::Slot<ModalSlot>().open++;
}

void Services::ModalCardClosed() {
  ModalSlot& s = core::ProcessState::Slot<ModalSlot>();
  // An unmatched close leaves the count at 0, so the next card opened still counts as 1.
  if (s.open > 0) s.open--;
}

}  // namespace pw::platform::services

// Counting spheres and the real-time level-complete fade.
#include "pickups/GameProgressTracker.hpp"

#include "outcome/LevelCompleteController.hpp"
#include "pickups/FuelController.hpp"
#include "pickups/PickupSphere.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Scalar.hpp"
#include "platform/render/BloomEffect.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/TextLabel.hpp"

namespace pw::pickups {

using namespace platform::core;
using platform::math::Lerp;
using platform::render::BloomEffect;
using platform::ui::Graphic;
using platform::ui::Image;
using platform::ui::TextLabel;

PW_DEFINE_COMPONENT(GameProgressTracker)

void GameProgressTracker::Describe(TypeBuilder<GameProgressTracker>& t) {
  t.Field("pickupsCurrentText", &GameProgressTracker::pickupsCurrentText)
      .Field("pickupsTotalText", &GameProgressTracker::pickupsTotalText)
      .Field("pickupIconImage", &GameProgressTracker::pickupIconImage);
}

namespace {
template <class T>
void FindByName(Scene& scene, Ref<T>& field, const char* name) {
  if (field) return;
  if (SceneObject* o = scene.Find(name)) field = o->GetComponent<T>();
}
}  // namespace

void GameProgressTracker::OnStart() {
  Scene& scene = GetScene();
  FindByName(scene, pickupsCurrentText, "PickupsCurrent");
  FindByName(scene, pickupsTotalText, "PickupsTotal");
  FindByName(scene, pickupIconImage, "PickupIcon");
  std::vector<PickupSphere*> spheres;
  scene.FindAll(spheres);
  _numPickupsTotal = static_cast<int>(spheres.size());
  if (TextLabel* total = pickupsTotalText.Get()) total->SetText(std::to_string(_numPickupsTotal));
  PickupSphere::OnCollectEvent.Subscribe(
      PickupSphere::OnCollectAction::Of<&GameProgressTracker::RegisterPickup>(this));
}

void GameProgressTracker::OnDestroy() {
  PickupSphere::OnCollectEvent.Unsubscribe(
      PickupSphere::OnCollectAction::Of<&GameProgressTracker::RegisterPickup>(this));
}

void GameProgressTracker::RegisterPickup() {
  if (_numPickupsCollected == 0) ShowPickupCounter();
  _numPickupsCollected++;
  if (TextLabel* current = pickupsCurrentText.Get()) {
    current->SetText(std::to_string(_numPickupsCollected));
  }
  if (_numPickupsCollected >= _numPickupsTotal) RegisterLevelComplete();
}

void GameProgressTracker::ShowPickupCounter() {
  Graphic* graphics[] = {pickupIconImage.Get(), pickupsCurrentText.Get(), pickupsTotalText.Get()};
  for (Graphic* g : graphics) {
    if (g == nullptr) continue;
    g->SetEnabled(true);
    g->SetRenderAlpha(0);
    g->CrossFadeAlpha(1, COUNTER_FADE_SECONDS, false);
  }
}

void GameProgressTracker::RegisterLevelComplete() {
  if (FuelController* fuel = GetScene().FindFirst<FuelController>()) fuel->SetEnabled(false);
  StartRoutine(LevelCompleteFade());
}

Routine GameProgressTracker::LevelCompleteFade() {
  // Real time: this routine drives the time scale itself.
  constexpr float RATE = 0.5f;
  Ref<BloomEffect> bloom = GetScene().FindFirst<BloomEffect>();
  float tween = 1;
  double previous = Time::RealTimeExact();
  // A completion started again while a fade still runs (a sphere shown after the count)
  // must not take the slowed step for the level's own.
  if (_fadesRunning++ == 0) _savedFixedDeltaTime = Time::FixedDeltaTime();
  const float savedStep = _savedFixedDeltaTime;
  while (tween > 0.1f) {
    double now = Time::RealTimeExact();
    float d = static_cast<float>(now - previous);
    previous = now;
    if (BloomEffect* b = bloom.Get()) {
      b->intensity = Lerp(b->intensity, 2.3f, d * RATE);
      b->threshold = Lerp(b->threshold, 0.4f, d * RATE);
    }
    // The gameplay music fades here too once the game has music.
    float scale = Lerp(Time::TimeScale(), 0, d * RATE);
    Time::SetTimeScale(scale);
    // Paused meanwhile (scale 0): the step length keeps its floor instead of reaching 0.
    Time::SetFixedDeltaTime(savedStep * scale);
    tween = Lerp(tween, 0, d * RATE);
    co_await WaitEndOfFrame{};
  }
  _fadesRunning--;
  Time::SetTimeScale(1);
  Time::SetFixedDeltaTime(savedStep);
  if (auto* complete = GetScene().FindFirst<outcome::LevelCompleteController>()) {
    complete->HandleLevelComplete();
  }
}

}  // namespace pw::pickups

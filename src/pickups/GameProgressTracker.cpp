// Counting spheres and the real-time level-complete fade.
#include "pickups/GameProgressTracker.hpp"

#include <cmath>

#include "events/MusicPlayer.hpp"
#include "events/TakeOffPublisher.hpp"
#include "outcome/LevelCompleteController.hpp"
#include "outcome/LevelFailController.hpp"
#include "pickups/FuelController.hpp"
#include "pickups/PickupSphere.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Scalar.hpp"
#include "platform/prefs/PreferencesStore.hpp"
#include "platform/render/BloomEffect.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/TextLabel.hpp"

namespace pw::pickups {

using namespace platform::core;
using events::TakeOffPublisher;
using platform::math::Lerp;
using platform::prefs::PreferencesStore;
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
  TakeOffPublisher::OnTakeOffEvent.Subscribe(
      events::GameActions::SimpleAction::Of<&GameProgressTracker::HandleTakeOff>(this));
  _startTime = Time::ScaledTime();
}

void GameProgressTracker::OnDestroy() {
  // The level goes in the middle of the slow-down (restarted from the pause panel): the
  // next one starts with the physics step this one had, not the slowed one.
  if (_fadesRunning > 0) Time::SetFixedDeltaTime(_savedFixedDeltaTime);
  PickupSphere::OnCollectEvent.Unsubscribe(
      PickupSphere::OnCollectAction::Of<&GameProgressTracker::RegisterPickup>(this));
  TakeOffPublisher::OnTakeOffEvent.Unsubscribe(
      events::GameActions::SimpleAction::Of<&GameProgressTracker::HandleTakeOff>(this));
}

std::string GameProgressTracker::BestTimeKey(std::string_view scene) {
  return std::string(PREF_KEY_BEST_TIME_PREFIX) + std::string(scene);
}

float GameProgressTracker::StoredBestSeconds(std::string_view scene) {
  const int ms = PreferencesStore::Current().GetInt(BestTimeKey(scene), -1);
  return ms > 0 ? static_cast<float>(ms) / 1000.0f : -1.0f;
}

void GameProgressTracker::HandleTakeOff() {
  // A take-off after a reset to the runway is not a new start of the clock.
  if (_takeOffTime < 0) _takeOffTime = Time::ScaledTime();
  if (_counterShown) return;
  if (TextLabel* current = pickupsCurrentText.Get()) {
    current->SetText(std::to_string(_numPickupsCollected));
  }
  ShowPickupCounter(TAKE_OFF_FADE_SECONDS);
}

void GameProgressTracker::RegisterPickup() {
  if (_numPickupsCollected == 0 && !_counterShown) ShowPickupCounter(COUNTER_FADE_SECONDS);
  _numPickupsCollected++;
  if (TextLabel* current = pickupsCurrentText.Get()) {
    current->SetText(std::to_string(_numPickupsCollected));
  }
  if (_numPickupsCollected >= _numPickupsTotal) RegisterLevelComplete();
}

void GameProgressTracker::ShowPickupCounter(float seconds) {
  _counterShown = true;
  Graphic* graphics[] = {pickupIconImage.Get(), pickupsCurrentText.Get(), pickupsTotalText.Get()};
  for (Graphic* g : graphics) {
    if (g == nullptr) continue;
    g->SetEnabled(true);
    g->SetRenderAlpha(0);
    g->CrossFadeAlpha(1, seconds, false);
  }
}

void GameProgressTracker::RecordTime() {
  if (IsComplete()) return;  // a collection after the count keeps the first time
  const float from = _takeOffTime >= 0 ? _takeOffTime : _startTime;
  _completeSeconds = std::max(Time::ScaledTime() - from, 0.0f);
  const std::string scene = GetScene().Name();
  _previousBestSeconds = StoredBestSeconds(scene);
  const int ms = std::max(static_cast<int>(std::lround(_completeSeconds * 1000.0f)), 1);
  if (_previousBestSeconds < 0 || static_cast<float>(ms) / 1000.0f < _previousBestSeconds) {
    _newBest = true;
    PreferencesStore::Current().SetInt(BestTimeKey(scene), ms);
  }
}

void GameProgressTracker::RegisterLevelComplete() {
  RecordTime();
  if (FuelController* fuel = GetScene().FindFirst<FuelController>()) fuel->SetEnabled(false);
  StartRoutine(LevelCompleteFade());
}

Routine GameProgressTracker::LevelCompleteFade() {
  // Real time: this routine drives the time scale itself.
  constexpr float RATE = 0.5f;
  Ref<BloomEffect> bloom = GetScene().FindFirst<BloomEffect>();
  // The gameplay track fades with the time.
  Ref<platform::audio::AudioSource> music;
  if (auto* player = GetScene().FindFirst<events::MusicPlayer>()) music = player->GameplaySource();
  float tween = 1;
  double previous = Time::RealTimeExact();
  // A completion started again while a fade still runs (a sphere shown after the count)
  // must not take the slowed step for the level's own.
  // Nor the step of the fail's slow stop, when the last sphere comes during it.
  if (_fadesRunning++ == 0) {
    const auto* fail = GetScene().FindFirst<outcome::LevelFailController>();
    _savedFixedDeltaTime = fail != nullptr && fail->IsFailing() ? Time::DEFAULT_FIXED_DELTA_TIME
                                                                : Time::FixedDeltaTime();
  }
  const float savedStep = _savedFixedDeltaTime;
  while (tween > 0.1f) {
    double now = Time::RealTimeExact();
    float d = static_cast<float>(now - previous);
    previous = now;
    if (BloomEffect* b = bloom.Get()) {
      b->intensity = Lerp(b->intensity, 2.3f, d * RATE);
      b->threshold = Lerp(b->threshold, 0.4f, d * RATE);
    }
    if (platform::audio::AudioSource* m = music.Get()) m->SetVolume(Lerp(m->Volume(), 0, d * RATE));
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

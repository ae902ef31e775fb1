// The menu and gameplay tracks, their fades and the pause.
#include "audio/MusicController.hpp"

#include "events/GameActions.hpp"
#include "events/TakeOffPublisher.hpp"
#include "events/UIEventsPublisher.hpp"
#include "outcome/RevivePermissionProvider.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Scalar.hpp"

namespace pw::audio {

using events::GameActions;
using events::TakeOffPublisher;
using events::UIEventsPublisher;
using outcome::RevivePermissionProvider;
using platform::audio::AudioSource;
using namespace platform::core;

PW_DEFINE_COMPONENT(MusicController)

void MusicController::Describe(TypeBuilder<MusicController>& t) {
  t.Field("menu", &MusicController::menu)
      .Field("gameplay", &MusicController::gameplay)
      .Field("playOnStart", &MusicController::playOnStart)
      .Field("changeMusicOnTakeOff", &MusicController::changeMusicOnTakeOff)
      .Field("menuMusicFadeOutSpeed", &MusicController::menuMusicFadeOutSpeed)
      .Method<&MusicController::Pause>("Pause")
      .Method<&MusicController::UnPause>("UnPause")
      .Method<&MusicController::StartGameplayCore>("StartGameplayCore");
}

namespace {
/// 1 at x = 0 to 0 at x = 1, on the cubic smooth step.
float FadeFactor(float x) {
  return 1.0f - platform::math::SmoothStep(x);
}
}  // namespace

void MusicController::OnCreate() {
  if (AudioSource* m = menu.Get()) m->music = true;
  if (AudioSource* g = gameplay.Get()) g->music = true;
  // A menu source made after this component in the file is not live yet: it plays when
  // this component starts, still before the first frame's updates.
  StartMenuMusic();
}

void MusicController::OnStart() {
  StartMenuMusic();
}

bool MusicController::StartMenuMusic() {
  if (_menuStarted) return true;
  AudioSource* m = menu.Get();
  if (m == nullptr) {
    _menuStarted = true;
    return true;
  }
  if (!m->IsActiveAndEnabled()) return false;
  _menuStarted = true;
  _initMenuVolume = m->Volume();
  if (playOnStart) m->Play();
  return true;
}

void MusicController::OnEnable() {
  if (changeMusicOnTakeOff) {
    UIEventsPublisher::OnPlayEvent.Subscribe(
        GameActions::SimpleAction::Of<&MusicController::OnPlayClicked>(this));
    TakeOffPublisher::OnTakeOffEvent.Subscribe(
        GameActions::SimpleAction::Of<&MusicController::StartGameplay>(this));
  }
  RevivePermissionProvider::OnReviveRequested.Subscribe(
      GameActions::SimpleAction::Of<&MusicController::HandleReviveRequest>(this));
  RevivePermissionProvider::OnReviveGranted.Subscribe(
      GameActions::SimpleAction::Of<&MusicController::HandleRevive>(this));
}

void MusicController::OnDisable() {
  UIEventsPublisher::OnPlayEvent.Unsubscribe(
      GameActions::SimpleAction::Of<&MusicController::OnPlayClicked>(this));
  TakeOffPublisher::OnTakeOffEvent.Unsubscribe(
      GameActions::SimpleAction::Of<&MusicController::StartGameplay>(this));
  RevivePermissionProvider::OnReviveRequested.Unsubscribe(
      GameActions::SimpleAction::Of<&MusicController::HandleReviveRequest>(this));
  RevivePermissionProvider::OnReviveGranted.Unsubscribe(
      GameActions::SimpleAction::Of<&MusicController::HandleRevive>(this));
}

void MusicController::Pause() {
  for (AudioSource* s : {menu.Get(), gameplay.Get()}) {
    if (s != nullptr && s->IsPlaying()) s->Pause();
  }
}

void MusicController::UnPause() {
  for (AudioSource* s : {menu.Get(), gameplay.Get()}) {
    if (s != nullptr && !s->IsPlaying()) s->UnPause();  // a stopped source stays silent
  }
}

AudioSource* MusicController::GameplaySource() const {
  return gameplay.Get();
}

void MusicController::OnPlayClicked() {
  StartRoutine(FadeOutMenu());
}

Routine MusicController::FadeOutMenu() {
  Ref<AudioSource> track = menu;
  if (!track) co_return;
  const float initVolume = _initMenuVolume;
  if (menuMusicFadeOutSpeed > 0) {
    const double tweenStartTime = Time::RealTimeExact();
    float tweenOutProgress = 1;
    do {
      const auto elapsed = static_cast<float>(Time::RealTimeExact() - tweenStartTime);
      tweenOutProgress = FadeFactor(menuMusicFadeOutSpeed * elapsed * 0.1f);
      AudioSource* m = track.Get();
      if (m == nullptr) co_return;
      m->SetVolume(tweenOutProgress * initVolume);
      co_await WaitEndOfFrame{};
    } while (tweenOutProgress > 0.01f);
  }
  // A speed of 0 or less would never end the fade: the track stops at once.
  if (AudioSource* m = track.Get()) {
    m->Stop();
    m->SetVolume(initVolume);
  }
}

void MusicController::StartGameplay() {
  Schedule<&MusicController::StartGameplayCore>(0.5f);
}

void MusicController::StartGameplayCore() {
  if (AudioSource* g = gameplay.Get(); g != nullptr && !g->IsPlaying()) g->Play();
}

void MusicController::HandleReviveRequest() {
  AudioSource* g = gameplay.Get();
  if (g == nullptr) return;
  // A second request while the track fades starts over from the volume before the first,
  // so it cannot end lower than the track began.
  const float before = _gameplayFading ? _gameplayVolumeBeforeFade : g->Volume();
  if (_gameplayFading) StopRoutine(_gameplayFade);
  _gameplayVolumeBeforeFade = before;
  _gameplayFading = true;
  _gameplayFade = StartRoutine(FadeOutGameplay());
}

Routine MusicController::FadeOutGameplay() {
  Ref<AudioSource> track = gameplay;
  const float initVolume = _gameplayVolumeBeforeFade;
  const float startVolume = track ? track->Volume() : 0.0f;
  const double tweenStartTime = Time::RealTimeExact();
  float tweenOutProgress = 1;
  do {
    const auto elapsed = static_cast<float>(Time::RealTimeExact() - tweenStartTime);
    tweenOutProgress = FadeFactor(elapsed * 0.5f);
    AudioSource* g = track.Get();
    if (g == nullptr) {
      _gameplayFading = false;
      co_return;
    }
    g->SetVolume(tweenOutProgress * startVolume);
    co_await WaitEndOfFrame{};
  } while (tweenOutProgress > 0.01f);
  _gameplayFading = false;
  if (AudioSource* g = track.Get()) {
    g->Pause();  // held, not stopped: a revive plays it again
    g->SetVolume(initVolume);
  }
}

void MusicController::StopGameplayFade() {
  if (!_gameplayFading) return;
  StopRoutine(_gameplayFade);
  _gameplayFading = false;
  if (AudioSource* g = gameplay.Get()) g->SetVolume(_gameplayVolumeBeforeFade);
}

void MusicController::HandleRevive() {
  if (!gameplay) return;
  // Only the gameplay fade stops: a menu fade still running ends as it would, so the
  // two tracks never both play on for good; and the track gets its volume back, so
  // each revive does not leave it quieter than the last.
  StopGameplayFade();
  StartGameplayCore();
}

}  // namespace pw::audio

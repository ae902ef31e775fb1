// The level's two music tracks: the menu track from the first frame, fading out over
// about 9.4 s of real time after Play; the gameplay track 0.5 s of scaled time after each
// take-off (when it is not playing already); a revive request fades the gameplay track
// out over about 1.88 s and holds it, a granted revive plays it again. The pause panel
// pauses and resumes both. Fades run on real time, so they keep their pace while the
// game slows or stands still.
//   {"type": "MusicController", "menu": "Music/Menu", "gameplay": "Music/Gameplay"}
// Both tracks count as music for the player's music volume.
#pragma once

#include "events/MusicPlayer.hpp"
#include "platform/core/Routine.hpp"

namespace pw::audio {

class MusicController : public events::MusicPlayer {
  PW_COMPONENT(MusicController)
 public:
  platform::core::Ref<platform::audio::AudioSource> menu;
  platform::core::Ref<platform::audio::AudioSource> gameplay;
  /// Start the menu track with the scene.
  bool playOnStart = true;
  /// Fade the menu track on Play and start the gameplay track at take-off.
  bool changeMusicOnTakeOff = true;
  /// 1: the menu fade lasts about 9.4 s; 2 half that. 0 or less: the menu track stops at
  /// once on Play.
  float menuMusicFadeOutSpeed = 1;

  void Pause() override;
  void UnPause() override;
  platform::audio::AudioSource* GameplaySource() const override;

  /// The menu's volume as the scene set it, which its fade scales and then restores.
  float InitMenuVolume() const { return _initMenuVolume; }

  static void Describe(platform::core::TypeBuilder<MusicController>& t);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  void OnPlayClicked();
  void StartGameplay();
  void StartGameplayCore();
  void HandleReviveRequest();
  void HandleRevive();
  /// Records the menu's volume and plays it, once; false while its source is not live.
  bool StartMenuMusic();
  platform::core::Routine FadeOutMenu();
  platform::core::Routine FadeOutGameplay();
  /// Stops a running gameplay fade and gives the track back its volume from before it.
  void StopGameplayFade();

  float _initMenuVolume = 0;
  bool _menuStarted = false;
  platform::core::RoutineHandle _gameplayFade;
  bool _gameplayFading = false;
  /// The gameplay volume when the running fade began.
  float _gameplayVolumeBeforeFade = 1;
};

}  // namespace pw::audio

// Pause: the time scale goes to 0, the pause panel shows, the music holds and the
// listeners hear OnPauseEvent. Unpause restarts time at once and, after WaitSeconds of
// scaled time, hides the panel, resumes the music and raises OnUnPauseEvent. The level
// start enables this component.
// When the window loses the focus during a started level, the game pauses by itself, so a
// player who switches away does not come back to an empty tank; not while the level is
// failing or completing, whose slow-downs own the time scale. A granted revive ends a
// pause that began during the fail's slow stop, so play never runs under the pause panel.
// The scene's pause buttons show from the moment this component is enabled (Play): before
// that there is nothing to pause.
#pragma once

#include "platform/core/StaticEvent.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::events {
class MusicPlayer;
}

namespace pw::levelflow {

class PauseController : public platform::core::Component {
  PW_COMPONENT(PauseController)
 public:
  using OnPauseAction = platform::core::EventHandler<struct OnPauseActionTag>;
  using OnUnPauseAction = platform::core::EventHandler<struct OnUnPauseActionTag>;
  static inline platform::core::StaticEvent<OnPauseAction, PauseController> OnPauseEvent{
      "OnPauseEvent"};
  static inline platform::core::StaticEvent<OnUnPauseAction, PauseController> OnUnPauseEvent{
      "OnUnPauseEvent"};

  platform::core::Ref<platform::core::SceneObject> pausePanelObject;
  /// Seconds of scaled time between Unpause and the resume.
  float WaitSeconds = 0;

  bool IsPaused() const { return _paused; }

  virtual void Pause();
  /// Restarts time now and resumes after WaitSeconds (the pause panel's resume control).
  void Unpause();
  virtual void UnPause();
  virtual void PublishPause();
  virtual void PublishUnPause();

  static void Describe(platform::core::TypeBuilder<PauseController>& t) {
    t.Field("pausePanelObject", &PauseController::pausePanelObject)
        .Field("WaitSeconds", &PauseController::WaitSeconds)
        .Method<&PauseController::Pause>("Pause")
        .Method<&PauseController::Unpause>("Unpause");
  }

 protected:
  /// Finds the scene's music, which pauses and resumes with the game.
  void OnStart() override;
  /// Losing the focus pauses a level that has started and is not paused already.
  void OnFocusChanged(bool focused) override;
  /// Shows the pause buttons and listens for revives.
  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleReviveGranted();
  platform::core::Routine ResumeAfterWait();
  bool _paused = false;
  platform::core::Ref<events::MusicPlayer> _musicController;
};

/// The on-screen pause button: pauses through the scene's pause controller after an
/// optional delay of scaled time.
class PauseButton : public platform::core::Component {
  PW_COMPONENT(PauseButton)
 public:
  bool active = true;
  float WaitSeconds = 0;

  void Click();
  virtual void OnClick();

  static void Describe(platform::core::TypeBuilder<PauseButton>& t) {
    t.Field("active", &PauseButton::active)
        .Field("WaitSeconds", &PauseButton::WaitSeconds)
        .Method<&PauseButton::Click>("Click");
  }

 private:
  platform::core::Routine ClickAfterWait();
};

}  // namespace pw::levelflow

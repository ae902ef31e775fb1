// Turns a level scene into a flyable level when Play is pressed (or at once when the
// scene plays on start): pause enabled at 0 s, menu hidden and camera glide begun at 3 s,
// pilot input on at 5 s, sphere growth on at 7 s. The glide eases the camera pivot to
// its chase position while the rig's turn speed ramps up; it runs on scaled time.
#pragma once

#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::rigs {
class FollowCameraRig;
}

namespace pw::levelflow {

class StartLevelController : public platform::core::Component {
  PW_COMPONENT(StartLevelController)
 public:
  /// Start at once, with every wait of the sequence 0 s.
  bool playOnStart = false;
  bool enablePickupGrowingOnStart = true;
  /// Local position the camera pivot reaches at the end of the glide.
  platform::math::Vec3 cameraPivotFinalPosition{0, 10, -15};
  /// The main menu's root (the one the menu's reveal shows), switched off when the glide
  /// begins; when empty, no menu is switched off.
  platform::core::Ref<platform::core::SceneObject> mainMenu;

  /// True from the first step of the start sequence on.
  bool levelStarted() const { return _levelStarted; }
  /// The sequence has switched the main menu off (3 s after Play).
  bool MenuHidden() const { return _menuHidden; }
  float TweenInProgress() const { return _tweenInProgress; }
  bool IsTweeningIn() const { return _isTweeningIn; }

  /// Starts the sequence, if this component still exists (also reached through a
  /// subscription left from an unloaded scene).
  virtual void StartLevel();
  /// Unsubscribes StartLevel from Play.
  void OnDeactivate();

  static void Describe(platform::core::TypeBuilder<StartLevelController>& t) {
    t.Field("playOnStart", &StartLevelController::playOnStart)
        .Field("enablePickupGrowingOnStart", &StartLevelController::enablePickupGrowingOnStart)
        .Field("cameraPivotFinalPosition", &StartLevelController::cameraPivotFinalPosition)
        .Field("mainMenu", &StartLevelController::mainMenu)
        .Method<&StartLevelController::StartLevel>("StartLevel");
  }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  platform::core::Routine StartSequence();
  /// Presses Play on the next frame, once every component of the level has started.
  platform::core::Routine PlayNextFrame();
  float Wait(float seconds) const { return playOnStart ? 0.0f : seconds; }

  bool _levelStarted = false;
  bool _menuHidden = false;
  platform::core::Ref<platform::core::SceneObject> _airplane;
  platform::core::Ref<platform::rigs::FollowCameraRig> _chaseRig;
  float _turnSpeed = 0;
  platform::core::Ref<platform::core::SceneObject> _pivot;
  platform::math::Vec3 _initPivotPos{0, 0, 0};
  bool _isTweeningIn = false;
  float _tweenInProgress = 0;
  float _tweenInStartTime = 0;
  bool _sequenceRunning = false;
};

}  // namespace pw::levelflow

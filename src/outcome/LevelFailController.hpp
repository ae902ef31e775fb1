// Ends a run when the tank runs empty: either reloads the level at once, or eases the
// game to a standstill over about 1.5 s of real time while the bloom brightens and the
// fail menu fades in. A granted revive restores time, hides the menu and eases the bloom
// back to the values recorded when the level began.
#pragma once

#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::ui {
class CanvasGroup;
}

namespace pw::outcome {

class LevelFailController : public platform::core::Component {
  PW_COMPONENT(LevelFailController)
 public:
  /// True: slow stop and fail menu; false: reload the level at once.
  bool showLevelFailMenu = true;
  platform::core::Ref<platform::ui::CanvasGroup> levelFailMenu;

  /// The physics step length the game runs with, restored after the slow stop.
  static constexpr float DEFAULT_FIXED_DELTA_TIME = 0.02f;

  virtual void HandleLevelFailed();
  /// The slow stop is running.
  bool IsFailing() const { return _fadeRunning; }

  static void Describe(platform::core::TypeBuilder<LevelFailController>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void HandleReviveGranted();
  platform::core::Routine FadeOutRoutine();
  platform::core::Routine TweenIn();

  float _defaultBloomIntensity = 0;
  float _defaultBloomThreshold = 0;
  platform::core::RoutineHandle _fadeOut;
  bool _fadeRunning = false;
};

}  // namespace pw::outcome

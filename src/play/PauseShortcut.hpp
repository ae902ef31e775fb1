// The pause shortcut of a windowed run: the named button "Pause" (Escape on the keyboard,
// Start on any gamepad: content/input/bindings.json) presses the HUD's pause button,
// through the same pointer path as a click on it; while the pause panel shows its resume
// button, it presses that instead, and while the fail card shows, its revive button
// (Esc flies on from either); while a card of the services shows (the ad, the
// leaderboard), the card has the key. One of the game's player systems: it reads the
// frame's input right after the input step (platform/app/SystemOrder.hpp). Main thread
// only.
#pragma once

#include "platform/core/Engine.hpp"

namespace pw::play {

class PauseShortcut : public platform::core::EngineSystem {
 public:
  /// The named button of the bindings.
  static constexpr const char* BUTTON = "Pause";
  static constexpr const char* PAUSE_BUTTON = "PauseButton";
  static constexpr const char* RESUME_BUTTON = "ResumeButton";
  static constexpr const char* REVIVE_BUTTON = "ReviveButton";

  /// Takes itself out of the engine when it goes; whoever made it adds it.
  explicit PauseShortcut(platform::core::Engine& engine) : _engine(engine) {}
  ~PauseShortcut() override { _engine.RemoveSystem(*this); }
  PauseShortcut(const PauseShortcut&) = delete;
  PauseShortcut& operator=(const PauseShortcut&) = delete;

  void BeforeFrame(platform::core::Scene& scene) override;

 private:
  platform::core::Engine& _engine;
};

}  // namespace pw::play

// The Play shortcut of a windowed run: the named button "Submit" (Enter and Space on the
// keyboard, A on any gamepad: content/input/bindings.json) presses the main menu's Play
// button through the same pointer path as a click on it, so it goes by the button's own
// rules: while the menu's canvas group takes no clicks (before Play is shown, after it is
// pressed) or a panel lies over it, the key does nothing. A held key presses once. One of
// the game's player systems, after the input step (platform/app/SystemOrder.hpp).
#pragma once

#include "platform/core/Engine.hpp"

namespace pw::play {

class PlayShortcut : public platform::core::EngineSystem {
 public:
  /// The named button of the bindings.
  static constexpr const char* BUTTON = "Submit";
  static constexpr const char* PLAY_BUTTON = "PlayButton";

  /// Takes itself out of the engine when it goes; whoever made it adds it.
  explicit PlayShortcut(platform::core::Engine& engine) : _engine(engine) {}
  ~PlayShortcut() override { _engine.RemoveSystem(*this); }
  PlayShortcut(const PlayShortcut&) = delete;
  PlayShortcut& operator=(const PlayShortcut&) = delete;

  void BeforeFrame(platform::core::Scene& scene) override;

 private:
  platform::core::Engine& _engine;
};

}  // namespace pw::play

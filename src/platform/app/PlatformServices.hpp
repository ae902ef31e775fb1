// The platform services every run of the game has, headless or windowed: physics, the
// input layer with its bindings, the UI's pointer step, and audio (silent headless), each
// added to the engine at its place in the frame (SystemOrder.hpp). Made after the engine;
// gone before it, unloading the scene first so components let go of them.
#pragma once

#include <memory>

#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/ui/PointerInputSystem.hpp"

namespace pw::platform::app {

class PlatformServices {
 public:
  /// Adds the services to the engine; bindings come from the engine's content folder.
  explicit PlatformServices(core::Engine& engine);
  ~PlatformServices();
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;

  physics::PhysicsSystem& Physics() { return _physics; }
  input::InputSystem& Input() { return _input; }
  ui::PointerInputSystem& Pointers() { return _pointers; }
  audio::AudioSystem& Audio() { return _audio; }

 private:
  core::Engine& _engine;
  input::InputSystem _input;
  ui::PointerInputSystem _pointers;
  audio::AudioSystem _audio;
  physics::PhysicsSystem _physics;
};

}  // namespace pw::platform::app

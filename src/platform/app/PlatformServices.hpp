// The platform services every run of the game has, headless or windowed: physics, the
// input layer with its bindings, the UI's pointer step, audio (silent headless) and the
// services beyond the engine (ads, games, links, notifications), each added to the engine
// at its place in the frame (SystemOrder.hpp). Made after the engine;
// gone before it, unloading the scene first so components let go of them.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/services/Services.hpp"
#include "platform/ui/PointerInputSystem.hpp"

namespace pw::platform::app {

/// Which back ends the services beyond the engine get.
struct ServicesSetup {
  /// Where the leaderboard and the reminder schedule are kept; empty: the recording
  /// fakes for every service (tests), nothing written.
  std::filesystem::path dataDir;
  /// A window's run: links go to the desktop's opener, sharing to the clipboard and
  /// reminders to the desktop's notification service. Otherwise links are only logged
  /// and reminders kept in the file.
  bool desktop = false;
};

class PlatformServices {
 public:
  /// Adds the services to the engine; bindings and services.json come from the engine's
  /// content folder.
  explicit PlatformServices(core::Engine& engine, const ServicesSetup& setup = {});
  ~PlatformServices();
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;

  physics::PhysicsSystem& Physics() { return _physics; }
  input::InputSystem& Input() { return _input; }
  ui::PointerInputSystem& Pointers() { return _pointers; }
  audio::AudioSystem& Audio() { return _audio; }
  services::Services& Services() { return *_services; }

 private:
  core::Engine& _engine;
  input::InputSystem _input;
  ui::PointerInputSystem _pointers;
  audio::AudioSystem _audio;
  physics::PhysicsSystem _physics;
  std::unique_ptr<services::Services> _services;
};

}  // namespace pw::platform::app

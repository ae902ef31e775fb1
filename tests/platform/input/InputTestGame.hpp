// A headless game with the input system in its frame, and a pair of hands that put device
// events into the next frame, where a back end would put them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "platform/input/DeviceInput.hpp"
#include "platform/input/DeviceSource.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/VirtualInput.hpp"
#include "support/TestGame.hpp"

namespace pw::test {

/// Device events for the next frame.
class Hands : public platform::input::DeviceSource {
 public:
  std::function<void(platform::input::DeviceInput&)> next;
  void Poll(platform::input::DeviceInput& device) override {
    if (next) std::exchange(next, nullptr)(device);
  }
};

class InputTest : public ::testing::Test {
 protected:
  InputTest() {
    game.NewScene();
    system.AddSource(hands);
    game.engine.AddSystem(system);
  }
  ~InputTest() override { game.engine.RemoveSystem(system); }

  static platform::input::DeviceInput& Device() { return platform::input::DeviceInput::Current(); }
  /// Runs one frame in which these device events happen.
  void Frame(std::function<void(platform::input::DeviceInput&)> events = {}) {
    hands.next = std::move(events);
    game.Frames(1);
  }

  TestGame game;
  Hands hands;
  platform::input::InputSystem system;
};

}  // namespace pw::test

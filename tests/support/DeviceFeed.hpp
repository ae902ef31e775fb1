// DeviceFeed for tests: touches written into the device state at the next frame's input step,
// as a window or a phone would, so they reach the UI's pointer step and the touches the
// touch stick follows. Positions are window pixels, y down from the top.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/input/DeviceInput.hpp"
#include "platform/input/DeviceSource.hpp"
#include "platform/input/InputSystem.hpp"

namespace pw::test {

class DeviceFeed : public platform::input::DeviceSource {
 public:
  explicit DeviceFeed(platform::input::InputSystem& input) : _input(input) {
    _input.AddSource(*this);
  }
  ~DeviceFeed() override { _input.RemoveSource(*this); }
  DeviceFeed(const DeviceFeed&) = delete;
  DeviceFeed& operator=(const DeviceFeed&) = delete;

  void Down(int id, float x, float y) { Next(id, x, y, platform::input::TouchPhase::Began); }
  void Move(int id, float x, float y) { Next(id, x, y, platform::input::TouchPhase::Moved); }
  void Up(int id, float x, float y) { Next(id, x, y, platform::input::TouchPhase::Ended); }
  void Key(std::string key, bool down) {
    _next.push_back([key, down](platform::input::DeviceInput& d) { d.KeyEvent(key, down); });
  }
  /// The accelerometer reads g from the next frame on.
  void Tilt(platform::math::Vec3 g) {
    _next.push_back([g](platform::input::DeviceInput& d) { d.SetAcceleration(g); });
  }

  void Poll(platform::input::DeviceInput& device) override {
    std::vector<std::function<void(platform::input::DeviceInput&)>> due;
    due.swap(_next);
    for (auto& f : due) f(device);
  }

 private:
  void Next(int id, float x, float y, platform::input::TouchPhase phase) {
    _next.push_back([=](platform::input::DeviceInput& d) { d.Touch(id, x, y, phase); });
  }
  platform::input::InputSystem& _input;
  std::vector<std::function<void(platform::input::DeviceInput&)>> _next;
};

}  // namespace pw::test

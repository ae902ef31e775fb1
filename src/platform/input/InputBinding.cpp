// Reading one binding from the device state of the frame.
#include "platform/input/InputBinding.hpp"

#include <algorithm>
#include <cmath>

#include "platform/input/DeviceInput.hpp"

namespace pw::platform::input {
namespace {

// Turns one binding and the frame's device state into an axis value or a button sample. ReadAxis
// and ReadButton switch on the binding's source and use the helpers here to combine several keys,
// buttons or pads into one answer. Nothing is remembered between calls, so went-down information
// comes from the device state alone.
bool AnyKeyHeld(const DeviceInput& device, const std::vector<std::string>& keys) {
  return std::any_of(keys.begin(), keys.end(), [&](const auto& k) { return device.GetKey(k); });
}

bool AnyKeyDown(const DeviceInput& device, const std::vector<std::string>& keys) {
  return std::any_of(keys.begin(), keys.end(), [&](const auto& k) { return device.GetKeyDown(k); });
}

// The buttons are alternatives, and so are the pads: one match on any connected pad is enough.
bool AnyPadButton(const DeviceInput& device, const std::vector<GamepadButton>& buttons,
                  bool wentDown) {
  for (int pad = 0; pad < DeviceInput::GAMEPAD_COUNT; ++pad) {
    if (!device.IsGamepadConnected(pad)) continue;
    for (GamepadButton b : buttons) {
      if (wentDown ? device.GetGamepadButtonDown(pad, b) : device.GetGamepadButton(pad, b))
        return true;
    }
  }
  return false;
}

// Opposite sides cancel: both held gives 1 - 1 = 0.
float Digital(bool negative, bool positive) {
  return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

}  // namespace

// With a dead zone of 0.15, 0.575 reads (0.575 - 0.15) / 0.85 = 0.5, and -0.575 reads -0.5. The
// dead zone must stay below 1 to keep the divisor positive.
float ApplyDeadZone(float value, float deadZone) {
  float magnitude = std::fabs(value);
  if (magnitude <= deadZone) return 0.0f;
  float stretched = std::min((magnitude - deadZone) / (1.0f - deadZone), 1.0f);
  return std::copysign(stretched, value);
}

float InputBinding::ReadAxis(const DeviceInput& device) const {
  float value = 0.0f;
  switch (source) {
    case BindingSource::Keys:
      value = Digital(AnyKeyHeld(device, negativeKeys), AnyKeyHeld(device, positiveKeys));
      break;
    case BindingSource::GamepadButtons:
      value = Digital(AnyPadButton(device, negativeButtons, false),
                      AnyPadButton(device, positiveButtons, false));
      break;
    case BindingSource::GamepadAxis:
      for (int pad = 0; pad < DeviceInput::GAMEPAD_COUNT; ++pad) {
        if (!device.IsGamepadConnected(pad)) continue;
        float v = ApplyDeadZone(device.GetGamepadAxis(pad, gamepadAxis), deadZone);
        // Compares magnitudes, so -0.8 on one pad beats 0.5 on another; on a tie the lower pad
        // index stays.
        if (std::fabs(v) > std::fabs(value)) value = v;
      }
      break;
    case BindingSource::Mouse: {
      float raw = mouseMotion == MouseMotion::X   ? device.MouseDelta().x
                  : mouseMotion == MouseMotion::Y ? device.MouseDelta().y
                                                  : device.WheelDelta().y;
      // Returns ahead of the clamp below: 40 pixels at scale 0.05 give 2.0, which must not be cut
      // to 1.
      return (invert ? -raw : raw) * scale;
    }
  }
  // Scaling comes before the clamp, so a scale of 2 reaches full value at half deflection.
  value = (invert ? -value : value) * scale;
  return std::clamp(value, -1.0f, 1.0f);
}

ButtonSample InputBinding::ReadButton(const DeviceInput& device) const {
  switch (source) {
    case BindingSource::Keys:
      return {AnyKeyHeld(device, positiveKeys), AnyKeyDown(device, positiveKeys)};
    case BindingSource::GamepadButtons:
      return {AnyPadButton(device, positiveButtons, false),
              AnyPadButton(device, positiveButtons, true)};
    case BindingSource::Mouse: {
      ButtonSample sample;
      for (int b : mouseButtons) {
        // held and pressed are gathered separately, so they may come from different buttons of the
        // list.
        sample.held = sample.held || device.GetMouseButton(b);
        sample.pressed = sample.pressed || device.GetMouseButtonDown(b);
      }
      return sample;
    }
    case BindingSource::GamepadAxis:
      for (int pad = 0; pad < DeviceInput::GAMEPAD_COUNT; ++pad) {
        if (!device.IsGamepadConnected(pad)) continue;
        float v = ApplyDeadZone(device.GetGamepadAxis(pad, gamepadAxis), deadZone);
        // The threshold applies after the dead zone: with a dead zone of 0.2 and a threshold of
        // 0.5, the raw value must pass 0.2 + 0.5 * 0.8 = 0.6. Only the current value is known
        // here, so pressed stays false.
        if ((invert ? -v : v) > threshold) return {true, false};
      }
      return {};
  }
  return {};
}

}  // namespace pw::platform::input

// Playing timed device actions into the device state.
#include "platform/input/ScriptedInput.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/core/Overloaded.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/DeviceInput.hpp"

namespace pw::platform::input {
using core::Overloaded;

// The search for the place starts at _next, so the applied part of the list stays untouched. With
// actions at 1, 2 and 5 s and the first two applied, a new one at 0.5 s goes in just before the 5
// s one and is applied next.
void ScriptedInput::Add(double realTime, Action action) {
  if (!std::isfinite(realTime) || realTime < 0) {
    core::Log::Warning("a scripted input action at " + std::to_string(realTime) +
                       " s is left out: its moment must be a number of seconds from 0 on");
    return;
  }
  // After every action at the same moment, and never before one already applied.
  auto it =
      std::upper_bound(_actions.begin() + static_cast<std::ptrdiff_t>(_next), _actions.end(),
                       realTime, [](double t, const Timed& timed) { return t < timed.realTime; });
  _actions.insert(it, Timed{realTime, std::move(action)});
}

void ScriptedInput::Poll(DeviceInput& device) {
  ApplyUntil(core::Time::RealTimeExact(), device);
}

void ScriptedInput::ApplyUntil(double realTime, DeviceInput& device) {
  // The list is sorted, so the loop can stop at the first action that is not due. The tolerance
  // lets an action a hair after realTime count as due instead of waiting a frame.
  while (_next < _actions.size() &&
         _actions[_next].realTime <= realTime + core::Time::DUE_TOLERANCE) {
    Apply(_actions[_next].action, device);
    _next++;
  }
}

// Both must be reset together: with a leftover _next, PendingCount would subtract it from 0 and
// wrap around. The device is not touched, so Clear itself releases no key or finger the script
// holds down.
void ScriptedInput::Clear() {
  _actions.clear();
  _next = 0;
}

void ScriptedInput::Apply(const Action& action, DeviceInput& device) {
  std::visit(Overloaded{
                 [&](const KeyDown& a) { device.KeyEvent(a.key, true); },
                 [&](const KeyUp& a) { device.KeyEvent(a.key, false); },
                 [&](const MouseMove& a) {
                   // The old position has to be read before the move is reported. From (100, 50)
                   // to (130, 40) the movement is (30, -10).
                   math::Vec2 from = device.MousePosition();
                   device.MouseMove(a.x, a.y, a.x - from.x, a.y - from.y);
                 },
                 [&](const MouseButton& a) { device.MouseButtonEvent(a.button, a.down); },
                 [&](const PointerDown& a) { device.Touch(a.id, a.x, a.y, TouchPhase::Began); },
                 [&](const PointerMove& a) { device.Touch(a.id, a.x, a.y, TouchPhase::Moved); },
                 [&](const PointerUp& a) {
                   // PointerUp carries no position, so the lift is reported at the place the
                   // device last had for that finger.
                   const TouchPoint* t = device.FindTouch(a.id);
                   math::Vec2 at = t != nullptr ? t->position : math::Vec2{0.0f, 0.0f};
                   device.Touch(a.id, at.x, at.y, TouchPhase::Ended);  // an unknown id is logged
                 },
                 [&](const Tilt& a) { device.SetAcceleration(a.g); },
                 [&](const SetGamepadAxis& a) {
                   // Connecting comes before the value, so a script needs no separate action for
                   // plugging in the pad.
                   device.SetGamepadConnected(a.pad, true);
                   device.SetGamepadAxis(a.pad, a.axis, a.value);
                 },
                 [&](const SetGamepadButton& a) {
                   device.SetGamepadConnected(a.pad, true);
                   device.GamepadButtonEvent(a.pad, a.button, a.down);
                 },
             },
             action);
}

}  // namespace pw::platform::input

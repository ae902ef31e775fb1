// The named axes and buttons of the frame, and the sources that feed them.
#include "platform/input/VirtualInput.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/input/ButtonState.hpp"
#include "platform/input/InputBindings.hpp"

namespace pw::platform::input {

using core::Log;

namespace {

// The value is recomputed by each update, while virtualValue is an input that stays as last set
// until it is set again or the axis is unregistered.
struct Axis {
  /// The frame's value.
  float value = 0.0f;
  bool registered = false;
  float virtualValue = 0.0f;
};

struct Button {
  /// The frame's state.
  ButtonState state;
  bool registered = false;
  bool virtualHeld = false;
  /// Pressed since the last update, even if released again.
  bool virtualPressed = false;
  // Gathered during an update.
  bool fedHeld = false;
  bool fedPressed = false;
};

struct Layer {
  // The transparent std::less<> lets a string_view be looked up without building a std::string
  // first.
  std::map<std::string, Axis, std::less<>> axes;
  std::map<std::string, Button, std::less<>> buttons;
};

Layer& State() {
  return core::ProcessState::Slot<Layer>();
}

// Creates a missing entry, so it serves registration and bindings. The getters use Find instead,
// and asking for an unknown name adds nothing to the maps.
template <class T>
T& Entry(std::map<std::string, T, std::less<>>& map, std::string_view name) {
  auto it = map.find(name);
  if (it == map.end()) it = map.emplace(std::string(name), T{}).first;
  return it->second;
}

template <class T>
const T* Find(const std::map<std::string, T, std::less<>>& map, std::string_view name) {
  auto it = map.find(name);
  return it == map.end() ? nullptr : &it->second;
}

/// The registered entry, or nullptr after one line about the misuse.
template <class T>
T* Registered(std::map<std::string, T, std::less<>>& map, std::string_view name,
              std::string_view kind, std::string_view doing) {
  auto it = map.find(name);
  if (it != map.end() && it->second.registered) return &it->second;
  Log::Warning("cannot " + std::string(doing) + " the virtual " + std::string(kind) + " \"" +
               std::string(name) + "\": it is not registered");
  return nullptr;
}

template <class T>
bool Register(std::map<std::string, T, std::less<>>& map, std::string_view name,
              std::string_view kind) {
  if (name.empty()) {
    Log::Warning("a virtual " + std::string(kind) + " needs a name");
    return false;
  }
  // An entry may already exist because a binding feeds that name or it was registered before. The
  // flag, not the entry's presence, tells whether a control holds it.
  T& entry = Entry(map, name);
  if (entry.registered) {
    Log::Warning("the virtual " + std::string(kind) + " \"" + std::string(name) +
                 "\" is already registered");
    return false;
  }
  entry.registered = true;
  return true;
}

// Keeps the sign of the stronger value: 0.4 followed by -0.7 gives -0.7. The strict comparison
// leaves the earlier value in place on a tie, so the order of the calls in Update decides between
// 0.7 and -0.7.
void Feed(Axis& axis, float value) {
  if (std::fabs(value) > std::fabs(axis.value)) axis.value = value;
}

}  // namespace

float VirtualInput::GetAxis(std::string_view name) {
  const Axis* a = Find(State().axes, name);
  return a != nullptr ? a->value : 0.0f;
}

bool VirtualInput::GetButton(std::string_view name) {
  const Button* b = Find(State().buttons, name);
  return b != nullptr && b->state.held;
}

bool VirtualInput::GetButtonDown(std::string_view name) {
  const Button* b = Find(State().buttons, name);
  return b != nullptr && b->state.down;
}

bool VirtualInput::GetButtonUp(std::string_view name) {
  const Button* b = Find(State().buttons, name);
  return b != nullptr && b->state.up;
}

bool VirtualInput::RegisterVirtualAxis(std::string_view name) {
  return Register(State().axes, name, "axis");
}

void VirtualInput::UnregisterVirtualAxis(std::string_view name) {
  // Replaces everything but the frame's value, so reads hold still until the next update, and a
  // later registration starts from a virtualValue of 0.
  if (Axis* a = Registered(State().axes, name, "axis", "unregister")) *a = Axis{a->value};
}

bool VirtualInput::IsVirtualAxisRegistered(std::string_view name) {
  const Axis* a = Find(State().axes, name);
  return a != nullptr && a->registered;
}

void VirtualInput::SetVirtualAxis(std::string_view name, float value) {
  Axis* a = Registered(State().axes, name, "axis", "set");
  if (a == nullptr) return;
  if (!std::isfinite(value)) {
    Log::Warning("the virtual axis \"" + std::string(name) + "\" cannot take a value that is " +
                 "not a number");
    return;
  }
  a->virtualValue = std::clamp(value, -1.0f, 1.0f);
}

bool VirtualInput::RegisterVirtualButton(std::string_view name) {
  return Register(State().buttons, name, "button");
}

void VirtualInput::UnregisterVirtualButton(std::string_view name) {
  if (Button* b = Registered(State().buttons, name, "button", "unregister")) {
    // The state is left alone: if the button was held and nothing else feeds it, the next update
    // finds it no longer held and reports it going up. A press that no update has seen yet is
    // dropped.
    b->registered = false;
    b->virtualHeld = false;
    b->virtualPressed = false;
  }
}

bool VirtualInput::IsVirtualButtonRegistered(std::string_view name) {
  const Button* b = Find(State().buttons, name);
  return b != nullptr && b->registered;
}

void VirtualInput::SetVirtualButton(std::string_view name, bool held) {
  Button* b = Registered(State().buttons, name, "button", "set");
  if (b == nullptr) return;
  // Latches the change from released to held, so repeating true is no new press. After true and
  // then false between two updates, virtualHeld is false but virtualPressed still carries the
  // press into the next one.
  if (held && !b->virtualHeld) b->virtualPressed = true;
  b->virtualHeld = held;
}

void VirtualInput::Update(const InputBindings& bindings, const DeviceInput& device) {
  Layer& layer = State();
  // Feed can only raise the magnitude, so without this reset an axis would stick at its largest
  // past value.
  for (auto& [name, axis] : layer.axes) axis.value = 0.0f;
  for (auto& [name, button] : layer.buttons) {
    button.fedHeld = false;
    button.fedPressed = false;
  }

  for (const InputBinding& binding : bindings.All()) {
    if (binding.isButton) {
      ButtonSample sample = binding.ReadButton(device);
      // Several bindings may share a name, and their samples are joined with "or": the button
      // stays held until the last of them lets go. The entry is made the first time a binding
      // names it.
      Button& button = Entry(layer.buttons, binding.name);
      button.fedHeld = button.fedHeld || sample.held;
      button.fedPressed = button.fedPressed || sample.pressed;
    } else {
      Feed(Entry(layer.axes, binding.name), binding.ReadAxis(device));
    }
  }

  for (auto& [name, axis] : layer.axes) {
    // Virtual values come after the bindings, which is why a binding wins a tie.
    if (axis.registered) Feed(axis, axis.virtualValue);
  }
  for (auto& [name, button] : layer.buttons) {
    if (button.registered) {
      button.fedHeld = button.fedHeld || button.virtualHeld;
      button.fedPressed = button.fedPressed || button.virtualPressed;
      // The latched press is used up here, so it counts in one update; virtualHeld stays as the
      // control set it.
      button.virtualPressed = false;
    }
    // Down when it was not held and now is, or was pressed and released in between; up
    // when it stops being held, or after such a short press.
    ButtonState& s = button.state;
    // Must be read before held is overwritten, since both edges compare the two. For a short press
    // wasHeld and fedHeld are false and fedPressed is true, so down and up are both set while held
    // stays false; the next update, with nothing fed, clears both. Pressing a second bound key
    // while the first is held gives no new down, because wasHeld is true.
    bool wasHeld = s.held;
    s.held = button.fedHeld;
    s.down = !wasHeld && (s.held || button.fedPressed);
    s.up = (wasHeld && !s.held) || (s.down && !s.held);
  }
}

}  // namespace pw::platform::input

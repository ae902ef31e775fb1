// Device state over frames, and the checks on what device sources write.
#include "platform/input/DeviceInput.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/input/KeyNames.hpp"

namespace pw::platform::input {

using core::Log;
using Kind = InputEvent::Kind;

namespace {

// Guards values that are stored or added up: one NaN added to a movement would make the rest of
// the frame's sum NaN too.
bool Finite(float a, float b) {
  return std::isfinite(a) && std::isfinite(b);
}

// Logs the refusal itself, so callers just return. With what as "connecting a gamepad", pad 4 logs
// "connecting a gamepad: gamepad 4 is not 0..3".
bool ValidPad(int pad, std::string_view what) {
  if (pad >= 0 && pad < DeviceInput::GAMEPAD_COUNT) return true;
  Log::Warning(std::string(what) + ": gamepad " + std::to_string(pad) + " is not 0.." +
               std::to_string(DeviceInput::GAMEPAD_COUNT - 1));
  return false;
}

bool ValidMouseButton(int button, std::string_view what) {
  if (button >= 0 && button < DeviceInput::MOUSE_BUTTON_COUNT) return true;
  Log::Warning(std::string(what) + ": mouse button " + std::to_string(button) + " is not 0.." +
               std::to_string(DeviceInput::MOUSE_BUTTON_COUNT - 1));
  return false;
}

// Both ways a finger can leave the screen count as an end: BeginFrame drops such fingers and Touch
// refuses further changes to them.
bool IsEnd(TouchPhase phase) {
  return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

PointerPhase PointerPhaseOf(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began:
      return PointerPhase::Down;
    case TouchPhase::Moved:
    // A Stationary report still carries a position, so it goes out as a move.
    case TouchPhase::Stationary:
      return PointerPhase::Move;
    case TouchPhase::Ended:
      return PointerPhase::Up;
    case TouchPhase::Canceled:
      return PointerPhase::Cancel;
  }
  // Every case above returns, so only a value outside them gets here; it lets the pointer go
  // rather than pressing or moving it.
  return PointerPhase::Cancel;
}

}  // namespace

DeviceInput& DeviceInput::Current() {
  return core::ProcessState::Slot<DeviceInput>();
}

// Reading

const DeviceInput::Key* DeviceInput::FindKey(std::string_view key) const {
  // Names are matched with SameKeyName here and in KeyEvent. Both must use the same rule, or a key
  // could be stored under a name that reads don't find.
  for (const Key& k : _keys) {
    if (SameKeyName(k.name, key)) return &k;
  }
  return nullptr;
}

bool DeviceInput::GetKey(std::string_view key) const {
  // A missing entry means the key is idle, since BeginFrame drops idle keys; it is not an error
  // and logs nothing.
  const Key* k = FindKey(key);
  return k != nullptr && k->state.held;
}

bool DeviceInput::GetKeyDown(std::string_view key) const {
  const Key* k = FindKey(key);
  return k != nullptr && k->state.down;
}

bool DeviceInput::GetKeyUp(std::string_view key) const {
  const Key* k = FindKey(key);
  return k != nullptr && k->state.up;
}

const ButtonState* DeviceInput::MouseButtonAt(int button) const {
  // The array is indexed only after the check passes. A bad number gives nullptr, which the three
  // readers below turn into false.
  return ValidMouseButton(button, "reading the mouse") ? &_mouseButtons[button] : nullptr;
}

bool DeviceInput::GetMouseButton(int button) const {
  const ButtonState* b = MouseButtonAt(button);
  return b != nullptr && b->held;
}

bool DeviceInput::GetMouseButtonDown(int button) const {
  const ButtonState* b = MouseButtonAt(button);
  return b != nullptr && b->down;
}

bool DeviceInput::GetMouseButtonUp(int button) const {
  const ButtonState* b = MouseButtonAt(button);
  return b != nullptr && b->up;
}

const TouchPoint* DeviceInput::FindTouch(int id) const {
  for (const TouchPoint& t : _touches) {
    if (t.id == id) return &t;
  }
  return nullptr;
}

const DeviceInput::Pad* DeviceInput::PadAt(int pad) const {
  // A number out of range logs a warning, while a pad that is merely not connected gives nullptr
  // silently, so a game can poll all four pads.
  if (!ValidPad(pad, "reading a gamepad")) return nullptr;
  return _pads[pad].connected ? &_pads[pad] : nullptr;
}

bool DeviceInput::IsGamepadConnected(int pad) const {
  return PadAt(pad) != nullptr;
}

float DeviceInput::GetGamepadAxis(int pad, GamepadAxis axis) const {
  const Pad* p = PadAt(pad);
  return p != nullptr ? p->axes[static_cast<int>(axis)] : 0.0f;
}

const ButtonState* DeviceInput::PadButton(int pad, GamepadButton button) const {
  const Pad* p = PadAt(pad);
  return p != nullptr ? &p->buttons[static_cast<int>(button)] : nullptr;
}

bool DeviceInput::GetGamepadButton(int pad, GamepadButton button) const {
  const ButtonState* b = PadButton(pad, button);
  return b != nullptr && b->held;
}

bool DeviceInput::GetGamepadButtonDown(int pad, GamepadButton button) const {
  const ButtonState* b = PadButton(pad, button);
  return b != nullptr && b->down;
}

bool DeviceInput::GetGamepadButtonUp(int pad, GamepadButton button) const {
  const ButtonState* b = PadButton(pad, button);
  return b != nullptr && b->up;
}

// Writing

void DeviceInput::BeginFrame() {
  for (Key& k : _keys) k.state.NextFrame();
  // Runs after NextFrame, which clears the up mark: a key released last frame is idle only now.
  // Held keys stay, so the list doesn't grow with every key ever pressed.
  std::erase_if(_keys, [](const Key& k) { return k.state.Idle(); });

  _mouseDelta = {0.0f, 0.0f};
  _wheelDelta = {0.0f, 0.0f};
  for (ButtonState& b : _mouseButtons) b.NextFrame();

  // Ended fingers go before the pending ends are applied below. The other way round, a finger
  // given its end here would vanish before the game could read it.
  std::erase_if(_touches, [](const TouchPoint& t) { return IsEnd(t.phase); });
  for (TouchPoint& t : _touches) {
    t.phase = TouchPhase::Stationary;
    t.delta = {0.0f, 0.0f};
  }
  // Delivers the ends Touch held back. Finger 3 touching and lifting in frame 1 stays Began there,
  // turns Stationary and then Ended here in frame 2, and is erased at the start of frame 3.
  for (const PendingEnd& end : _pendingEnds) {
    if (TouchPoint* t = FindTouchToChange(end.id)) t->phase = end.phase;
  }
  _pendingEnds.clear();
  _pointerEvents.clear();

  // Only the button marks are per frame; an axis keeps its last written value until the next write
  // or a disconnect.
  for (Pad& pad : _pads) {
    for (ButtonState& b : pad.buttons) b.NextFrame();
  }
}

void DeviceInput::KeyEvent(std::string_view key, bool down) {
  if (_tap) _tap({.kind = Kind::Key, .key = std::string(key), .down = down});
  if (key.empty()) {
    Log::Warning("a key event without a key name is ignored");
    return;
  }
  auto it = std::find_if(_keys.begin(), _keys.end(),
                         [key](const Key& k) { return SameKeyName(k.name, key); });
  if (it == _keys.end()) {
    if (!down) return;  // released before we saw it go down (the window had no focus)
    _keys.push_back({std::string(key), {}});
    // push_back may move the list's storage, so the iterator is taken afresh.
    it = _keys.end() - 1;
  }
  if (down) {
    it->state.Press();
  } else {
    it->state.Release();
  }
}

void DeviceInput::MouseMove(float x, float y, float dx, float dy) {
  if (_tap) _tap({.kind = Kind::MouseMove, .x = x, .y = y, .z = dx, .w = dy});
  if (!Finite(x, y) || !Finite(dx, dy)) {
    Log::Warning("a mouse move that is not a number is ignored");
    return;
  }
  _mousePosition = {x, y};
  // The position is replaced but movements add up: moves of (3, 0) and (2, 1) in one frame give a
  // delta of (5, 1).
  _mouseDelta += math::Vec2{dx, dy};
}

void DeviceInput::MouseButtonEvent(int button, bool down) {
  if (_tap) _tap({.kind = Kind::MouseButton, .id = button, .down = down});
  if (!ValidMouseButton(button, "a mouse button event")) return;
  if (down) {
    _mouseButtons[button].Press();
  } else {
    _mouseButtons[button].Release();
  }
}

void DeviceInput::MouseWheel(float dx, float dy) {
  if (_tap) _tap({.kind = Kind::Wheel, .x = dx, .y = dy});
  if (!Finite(dx, dy)) {
    Log::Warning("a mouse wheel turn that is not a number is ignored");
    return;
  }
  _wheelDelta += math::Vec2{dx, dy};
}

TouchPoint* DeviceInput::FindTouchToChange(int id) {
  for (TouchPoint& t : _touches) {
    if (t.id == id) return &t;
  }
  return nullptr;
}

bool DeviceInput::IsEnding(int id) const {
  return std::any_of(_pendingEnds.begin(), _pendingEnds.end(),
                     [id](const PendingEnd& end) { return end.id == id; });
}

void DeviceInput::Touch(int id, float x, float y, TouchPhase phase) {
  if (_tap) _tap({.kind = Kind::Touch, .id = id, .x = x, .y = y, .touchPhase = phase});
  std::string which = "touch " + std::to_string(id);
  if (!Finite(x, y)) {
    Log::Warning(which + " at a position that is not a number is ignored");
    return;
  }
  math::Vec2 position{x, y};
  // Placed after the number check but before the touch checks, so the pointer list gets only
  // finite positions yet also the events refused below.
  _pointerEvents.push_back({id, PointerPhaseOf(phase), position});
  TouchPoint* t = FindTouchToChange(id);
  if (phase == TouchPhase::Began) {
    // An ended finger keeps its entry until the next BeginFrame, so its id counts as taken until
    // then.
    if (t != nullptr) {
      Log::Warning(which + " began again before it ended; ignored");
      return;
    }
    _touches.push_back({id, position, {0.0f, 0.0f}, TouchPhase::Began});
    return;
  }
  // IsEnding is needed besides the phase: a finger that began and ended this frame still shows
  // Began, and only its pending end tells that it has lifted.
  if (t == nullptr || IsEnd(t->phase) || IsEnding(id)) {
    Log::Warning(which + " moved or ended without touching down first; ignored");
    return;
  }
  // Must come before the position is overwritten. Reports at x 10, 14 and 20 in one frame add 4
  // and 6, giving a delta of 10.
  t->delta += position - t->position;
  t->position = position;
  if (IsEnd(phase)) {
    if (t->phase == TouchPhase::Began) {
      _pendingEnds.push_back({id, phase});  // every finger is seen to begin
    } else {
      t->phase = phase;
    }
  } else if (phase == TouchPhase::Moved && t->phase == TouchPhase::Stationary) {
    // Only a Stationary finger becomes Moved. One that began this frame stays Began, so the game
    // doesn't miss the start, though its position and delta are already updated.
    t->phase = TouchPhase::Moved;
  }
}

void DeviceInput::Pointer(int id, PointerPhase phase, float x, float y) {
  if (_tap) _tap({.kind = Kind::Pointer, .id = id, .x = x, .y = y, .pointerPhase = phase});
  if (!Finite(x, y)) {
    Log::Warning("pointer " + std::to_string(id) +
                 " at a position that is not a number is ignored");
    return;
  }
  // ALL_POINTERS names no single pointer, so a press, move or release could not be matched to one.
  if (id == ALL_POINTERS && phase != PointerPhase::Cancel) {
    Log::Warning("a pointer event for all pointers can only cancel them; ignored");
    return;
  }
  _pointerEvents.push_back({id, phase, {x, y}});
}

void DeviceInput::CancelPointers() {
  if (_tap) _tap({.kind = Kind::CancelPointers});
  _pointerEvents.push_back({ALL_POINTERS, PointerPhase::Cancel, {0.0f, 0.0f}});
}

void DeviceInput::SetAcceleration(const math::Vec3& g) {
  if (_tap) _tap({.kind = Kind::Acceleration, .x = g.x, .y = g.y, .z = g.z});
  if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z)) {
    Log::Warning("an acceleration that is not a number is ignored");
    return;
  }
  _acceleration = g;
  // Set only by a reading that passed the check, and it stays set until Reset.
  _hasAccelerometer = true;
}

void DeviceInput::SetGamepadConnected(int pad, bool connected) {
  if (_tap) _tap({.kind = Kind::PadConnected, .pad = pad, .down = connected});
  if (!ValidPad(pad, "connecting a gamepad")) return;
  Pad& p = _pads[pad];
  // A repeated report changes nothing, so the release below happens only when a connected pad goes
  // away.
  if (p.connected == connected) return;
  p.connected = connected;
  if (connected) return;
  p.axes.fill(0.0f);
  // Without the release, a button held at the disconnect would still read as held once the pad is
  // back.
  for (ButtonState& b : p.buttons) b.Release();
}

void DeviceInput::SetGamepadAxis(int pad, GamepadAxis axis, float value) {
  if (_tap) _tap({.kind = Kind::PadAxis, .pad = pad, .x = value, .axis = axis});
  if (!ValidPad(pad, "a gamepad axis")) return;
  // Needed before the clamp, because std::clamp gives a NaN back unchanged.
  if (!std::isfinite(value)) {
    Log::Warning("a gamepad axis value that is not a number is ignored");
    return;
  }
  float low = IsTrigger(axis) ? 0.0f : -1.0f;
  // A trigger value of -0.25 becomes 0, while a stick at -1.2 becomes -1.
  _pads[pad].axes[static_cast<int>(axis)] = std::clamp(value, low, 1.0f);
}

void DeviceInput::GamepadButtonEvent(int pad, GamepadButton button, bool down) {
  if (_tap) _tap({.kind = Kind::PadButton, .pad = pad, .down = down, .button = button});
  if (!ValidPad(pad, "a gamepad button event")) return;
  ButtonState& b = _pads[pad].buttons[static_cast<int>(button)];
  if (down) {
    b.Press();
  } else {
    b.Release();
  }
}

// Assigning a fresh object also drops the tap, so a recording hears nothing more until SetTap is
// called again.
void DeviceInput::Reset() {
  *this = DeviceInput();
}

// Reads each event's fields as the matching writer filled them for the tap; the two must change
// together. The writes go through the same checks and reach the tap again if one is set.
void DeviceInput::Apply(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::Key:
      KeyEvent(e.key, e.down);
      break;
    case InputEvent::Kind::MouseMove:
      // z and w carry the movement dx and dy here, not a position.
      MouseMove(e.x, e.y, e.z, e.w);
      break;
    case InputEvent::Kind::MouseButton:
      MouseButtonEvent(e.id, e.down);
      break;
    case InputEvent::Kind::Wheel:
      MouseWheel(e.x, e.y);
      break;
    case InputEvent::Kind::Touch:
      Touch(e.id, e.x, e.y, e.touchPhase);
      break;
    case InputEvent::Kind::Pointer:
      Pointer(e.id, e.pointerPhase, e.x, e.y);
      break;
    case InputEvent::Kind::CancelPointers:
      CancelPointers();
      break;
    case InputEvent::Kind::Acceleration:
      SetAcceleration({e.x, e.y, e.z});
      break;
    case InputEvent::Kind::PadConnected:
      // down carries the connected flag for this kind.
      SetGamepadConnected(e.pad, e.down);
      break;
    case InputEvent::Kind::PadAxis:
      SetGamepadAxis(e.pad, e.axis, e.x);
      break;
    case InputEvent::Kind::PadButton:
      GamepadButtonEvent(e.pad, e.button, e.down);
      break;
  }
}

}  // namespace pw::platform::input

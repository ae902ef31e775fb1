// Playing a script's steps as their moments come.
#include "platform/app/ScriptPlayer.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Overloaded.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/DeviceInput.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/VirtualInput.hpp"
#include "platform/ui/PointerInputSystem.hpp"
#include "platform/ui/PointerRouter.hpp"
#include "platform/ui/RectTransform.hpp"

namespace pw::platform::app {

using core::Log;
using input::VirtualInput;

using core::Overloaded;

ScriptPlayer::ScriptPlayer(core::Engine& engine, input::InputSystem& input,
                           ui::PointerInputSystem& pointers, ScriptFile script)
    : _engine(engine), _input(input), _pointers(pointers), _script(std::move(script)) {
  // The input system now refers to this object by address, so the player must stay in place until
  // the destructor removes it. The input system must outlive it too.
  _input.AddSource(*this);
}

ScriptPlayer::~ScriptPlayer() {
  _input.RemoveSource(*this);
  for (const std::string& name : _registeredAxes) {
    // An axis may be gone by now: someone else may have unregistered it, or it may be listed twice
    // because HoldAxis had to register it again.
    if (VirtualInput::IsVirtualAxisRegistered(name)) VirtualInput::UnregisterVirtualAxis(name);
  }
}

// Plays every step that is due, not one per call: with steps at 1.0, 1.0 and 1.5 and the clock at
// 1.2, the first two play and the third waits. Once a quit is requested nothing more plays, not
// even a step due at the same moment.
void ScriptPlayer::Poll(input::DeviceInput& device) {
  const double now = core::Time::RealTimeExact();
  while (_next < _script.steps.size() && !_engine.QuitRequested() &&
         _script.steps[_next].realTime <= now + core::Time::DUE_TOLERANCE) {
    // _next moves on before the step plays, so a step that fails is not tried again.
    Play(_script.steps[_next++], device);
  }
}

void ScriptPlayer::Play(const ScriptStep& step, input::DeviceInput& device) {
  // One lambda for each type in ScriptAction; a new type without one does not compile.
  std::visit(Overloaded{
                 // Found and clicked in its place among the frame's pointer events.
                 [&](const ScriptClick& a) {
                   // The click may run after Play has returned. The reference to step stays good
                   // because the list of steps is not changed after construction; the player
                   // itself must still exist.
                   _pointers.RunInOrder([this, &step, name = a.object] { Click(step, name); });
                 },
                 [&](const ScriptKey& a) { device.KeyEvent(a.key, a.down); },
                 [&](const ScriptAxis& a) { HoldAxis(a.name, a.value); },
                 [&](const ScriptTilt& a) { device.SetAcceleration(a.g); },
                 // A finger: the device's touches and its pointer events, which the UI
                 // routes right after the input step.
                 [&](const ScriptPointer& a) {
                   switch (a.phase) {
                     case ScriptPointerPhase::Down:
                       device.Touch(a.id, a.x, a.y, input::TouchPhase::Began);
                       break;
                     case ScriptPointerPhase::Move:
                       device.Touch(a.id, a.x, a.y, input::TouchPhase::Moved);
                       break;
                     case ScriptPointerPhase::Up:
                       device.Touch(a.id, a.x, a.y, input::TouchPhase::Ended);
                       break;
                   }
                 },
                 [&](const ScriptQuit&) { _engine.RequestQuit(); },
             },
             step.action);
}

// The object is looked up when the click runs, so it may have been created after the script
// started. A click that cannot be made only logs a warning, and the script goes on.
void ScriptPlayer::Click(const ScriptStep& step, const std::string& name) {
  core::Scene* scene = _engine.ActiveScene();
  core::SceneObject* object = scene != nullptr ? scene->Find(name) : nullptr;
  if (object == nullptr) {
    Log::Warning(Where(step) + "click: no active object '" + name + "'" +
                 (scene != nullptr ? " in scene '" + scene->Name() + "'" : std::string()));
    return;
  }
  if (object->GetComponent<ui::RectTransform>() == nullptr) {
    Log::Warning(Where(step) + "click: '" + object->Path() +
                 "' has no RectTransform; only UI elements can be clicked");
    return;
  }
  if (ui::PointerRouter::Main().ClickObject(*object) == nullptr) {
    Log::Warning(Where(step) + "click: the click on '" + object->Path() +
                 "' reached no control (covered, not interactable, or it takes no clicks)");
  }
}

// Only axes registered here are noted for the destructor, so an axis that already had an owner
// outlives the player.
void ScriptPlayer::HoldAxis(const std::string& name, float value) {
  if (!VirtualInput::IsVirtualAxisRegistered(name)) {
    VirtualInput::RegisterVirtualAxis(name);
    _registeredAxes.push_back(name);
  }
  VirtualInput::SetVirtualAxis(name, value);
}

std::string ScriptPlayer::Where(const ScriptStep& step) const {
  return _script.name + ":" + std::to_string(step.line) + ": ";
}

}  // namespace pw::platform::app

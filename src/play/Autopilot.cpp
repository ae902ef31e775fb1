// The autopilot's choices: which sphere, which bank and pitch, when to click.
#include "play/Autopilot.hpp"

#include <cmath>
#include <vector>

#include "flight/AeroplaneController.hpp"
#include "flight/AirplaneUserControl.hpp"
#include "levelflow/StartLevelController.hpp"
#include "pickups/PickupSphere.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/VirtualInput.hpp"
#include "platform/math/Scalar.hpp"
#include "platform/math/Vector.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/WheelCollider.hpp"
#include "platform/ui/PointerRouter.hpp"

namespace pw::play {

using namespace platform::core;
using namespace platform::math;
namespace input = platform::input;
namespace physics = platform::physics;
namespace ui = platform::ui;

namespace {
constexpr const char* AXES[] = {"Roll", "Pitch", "Yaw"};
}  // namespace

Autopilot::Autopilot(Engine& engine) : _engine(engine) {
  for (const char* axis : AXES) {
    if (!input::VirtualInput::IsVirtualAxisRegistered(axis))
      input::VirtualInput::RegisterVirtualAxis(axis);
  }
  if (!input::VirtualInput::IsVirtualButtonRegistered("Brakes")) {
    input::VirtualInput::RegisterVirtualButton("Brakes");
  }
}

Autopilot::~Autopilot() {
  _engine.RemoveSystem(*this);
}

void Autopilot::SceneLoaded(Scene&) {
  _sceneLoadedAt = Time::RealTimeExact();
  _playClicked = false;
  _extending = false;
  _target = nullptr;
  _skipped.clear();
  _lookedAt = nullptr;
}

void Autopilot::Hold(const char* axis, float value) {
  input::VirtualInput::SetVirtualAxis(axis, value);
}

void Autopilot::Look(Scene& scene) {
  if (_lookedAt == &scene && _changesSeen == scene.Changes()) return;
  _lookedAt = &scene;
  _changesSeen = scene.Changes();
  _starts.clear();
  _planes.clear();
  _pilots.clear();
  _spheres.clear();
  _playButtons.clear();
  _reviveButtons.clear();
  _wheelsOf = nullptr;
  for (const auto& o : scene.Objects()) {
    if (o->IsDestroying()) continue;
    if (o->Name() == "PlayButton") _playButtons.emplace_back(o.get());
    if (o->Name() == "ReviveButton") _reviveButtons.emplace_back(o.get());
    // As FindFirst and FindAll see them: the first of each kind on an object counts for
    // the first, every sphere for the spheres.
    if (auto* start = o->GetComponent<levelflow::StartLevelController>())
      _starts.emplace_back(start);
    if (auto* plane = o->GetComponent<flight::AeroplaneController>()) _planes.emplace_back(plane);
    if (auto* pilot = o->GetComponent<flight::AirplaneUserControl>()) _pilots.emplace_back(pilot);
    for (const auto& c : o->Components()) {
      if (c->IsDestroying()) continue;
      if (auto* sphere = ComponentAs<pickups::PickupSphere>(c.get())) _spheres.emplace_back(sphere);
    }
  }
}

template <class T>
T* Autopilot::FirstActive(const std::vector<Ref<T>>& found) {
  for (const Ref<T>& ref : found) {
    T* t = ref.Get();
    if (t != nullptr && !t->IsDestroying() && !t->Owner().IsDestroying() &&
        t->Owner().ActiveInHierarchy()) {
      return t;
    }
  }
  return nullptr;
}

namespace {
SceneObject* FirstActiveObject(const std::vector<Ref<SceneObject>>& found) {
  for (const Ref<SceneObject>& ref : found) {
    SceneObject* o = ref.Get();
    if (o != nullptr && !o->IsDestroying() && o->ActiveInHierarchy()) return o;
  }
  return nullptr;
}
}  // namespace

void Autopilot::BeforeFrame(Scene& scene) {
  Look(scene);
  const double now = Time::RealTimeExact();
  auto* start = FirstActive(_starts);
  if (!_playClicked && now - _sceneLoadedAt >= PLAY_DELAY_SECONDS) {
    if (start == nullptr || start->levelStarted()) {
      _playClicked = true;  // nothing to press: plays on start, or no level here
    } else if (SceneObject* play = FirstActiveObject(_playButtons)) {
      // The menu reveals itself over a few seconds: Play takes clicks only once its fade
      // has begun, so the click is tried again each frame until one reaches it.
      _playClicked = ui::PointerRouter::Main().ClickObject(*play) != nullptr;
    }
  }
  // A failed run shows the revive button; one click a second is plenty.
  if (SceneObject* revive = FirstActiveObject(_reviveButtons);
      revive != nullptr && now - _lastReviveClick > 1.0) {
    _lastReviveClick = now;
    ui::PointerRouter::Main().ClickObject(*revive);
  }
  Fly();
}

void Autopilot::Fly() {
  auto* plane = FirstActive(_planes);
  auto* pilot = FirstActive(_pilots);
  if (plane == nullptr || pilot == nullptr || !pilot->IsActiveAndEnabled()) {
    for (const char* axis : AXES) Hold(axis, 0);
    return;
  }
  if (_wheelsOf != plane) {
    _wheelsOf = plane;
    std::vector<physics::WheelCollider*> wheels;
    plane->Owner().GetComponentsInChildren(wheels, true);
    _wheels.assign(wheels.begin(), wheels.end());
    _body = plane->GetComponent<physics::RigidBody>();
  }
  const Transform& t = plane->GetTransform();
  const Vec3 position = t.Position();
  const Vec3 forward = t.Forward();
  input::VirtualInput::SetVirtualButton("Brakes", false);
  Hold("Yaw", 0);

  // Still on the runway: full throttle, wings level, then a gentle pull once there is
  // speed. Told by the wheels: the flight model's altitude probe starts 10 m below the
  // aeroplane and reads the water under Level3's raised runway, or nothing at all, so it
  // cannot say the aeroplane is rolling (banking toward a sphere there scrapes a wing).
  bool rolling = false;
  for (const Ref<physics::WheelCollider>& ref : _wheels) {
    const physics::WheelCollider* wheel = ref.Get();
    if (wheel == nullptr || wheel->IsDestroying() || !wheel->Owner().ActiveInHierarchy()) continue;
    rolling = rolling || wheel->IsGrounded();
  }
  if (rolling && plane->ForwardSpeed() < 0.55f * plane->MaxSpeed()) {
    Hold("Roll", 0);
    Hold("Pitch", plane->ForwardSpeed() > 0.4f * plane->MaxSpeed() ? -0.3f : 0.0f);
    return;
  }

  // The nearest sphere still to collect; one circled too long waits while others go first.
  const float now = Time::ScaledTime();
  std::erase_if(_skipped, [now](const Skip& s) { return s.until <= now; });
  auto skipped = [this](const Component* c) {
    for (const Skip& s : _skipped) {
      if (s.sphere == c) return true;
    }
    return false;
  };
  const pickups::PickupSphere* target = nullptr;
  float best = 0;
  for (int pass = 0; pass < 2 && target == nullptr; ++pass) {
    for (const Ref<pickups::PickupSphere>& ref : _spheres) {
      const pickups::PickupSphere* s = ref.Get();
      if (s == nullptr || s->IsDestroying() || s->Owner().IsDestroying() ||
          !s->Owner().ActiveInHierarchy()) {
        continue;
      }
      if (s->IsActivated() || (pass == 0 && skipped(s))) continue;
      float d = Distance(s->GetTransform().Position(), position);
      if (target == nullptr || d < best) {
        target = s;
        best = d;
      }
    }
  }
  if (target != _target) {
    _target = target;
    _targetSince = now;
  } else if (target != nullptr && now - _targetSince > GIVE_UP_SECONDS) {
    _skipped.push_back({target, now + SKIP_SECONDS});
    _target = nullptr;
  }

  float roll = 0;
  float climbDegrees = 0;
  float safeAltitude = SAFE_ALTITUDE;
  if (target != nullptr) {
    Vec3 to = target->GetTransform().Position() - position;
    Vec3 flatTo{to.x, 0, to.z};
    Vec3 flatForward{forward.x, 0, forward.z};
    float horizontal = Magnitude(flatTo);
    float error = SignedAngle(Normalized(flatForward), Normalized(flatTo), UP);  // + = right
    // A sphere inside the turning circle cannot be reached by turning: fly on, come back.
    if (!_extending && std::abs(error) > 75 && horizontal < 70) _extending = true;
    if (_extending && horizontal > 130) _extending = false;
    roll = _extending ? 0.0f : Clamp(error / 60.0f, -0.75f, 0.75f);
    climbDegrees = std::atan2(to.y, std::max(horizontal, 1.0f)) * RAD_TO_DEG;
    climbDegrees = Clamp(climbDegrees, -25, 30);
    // A sphere low over the ground: close to it, go as low as it is.
    if (horizontal < 150) {
      physics::RaycastHit ground;
      Vec3 sphereAt = target->GetTransform().Position();
      const bool hitTriggers = physics::Physics::queriesHitTriggers;
      physics::Physics::queriesHitTriggers = false;
      if (physics::Physics::Raycast(sphereAt, DOWN, ground)) {
        safeAltitude = Clamp(ground.distance - 1.5f, 2.0f, SAFE_ALTITUDE);
      }
      physics::Physics::queriesHitTriggers = hitTriggers;
    }
  }

  // Keep clear of the ground: below a safe height, or with something ahead, climb.
  // Trigger volumes (spheres, bounds) are no obstacles: look past them.
  physics::RaycastHit hit;
  auto* body = _body.Get();
  Vec3 path = body != nullptr ? Normalized(body->Velocity()) : forward;
  if (path == VEC3_ZERO) path = forward;
  const bool hitTriggers = physics::Physics::queriesHitTriggers;
  physics::Physics::queriesHitTriggers = false;
  bool blocked = physics::Physics::Raycast(position + forward * 6.0f, path, hit, LOOK_AHEAD);
  physics::Physics::queriesHitTriggers = hitTriggers;
  if (plane->Altitude() < safeAltitude || blocked) {
    climbDegrees = std::max(climbDegrees, blocked ? 35.0f : 20.0f);
    roll = Clamp(roll, -0.3f, 0.3f);
  }
  // The pitch axis asks for a pitch (positive = nose down), and a bank needs a little pull.
  float pitch = -climbDegrees / pilot->maxPitchAngle - 0.3f * std::abs(roll);
  Hold("Roll", roll);
  Hold("Pitch", Clamp(pitch, -1, 1));
}

}  // namespace pw::play

// Writing the aeroplane's trace lines.
#include "play/Trace.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include <glm/geometric.hpp>

#include "flight/AeroplaneController.hpp"
#include "pickups/FuelController.hpp"
#include "platform/app/EventStream.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/VirtualInput.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/Screen.hpp"

namespace pw::play {

namespace core = platform::core;
namespace math = platform::math;
namespace physics = platform::physics;
namespace render = platform::render;

namespace {

/// A JSON number with four decimals (null when it is not a number); never "-0.0000".
std::string Number(double value) {
  // JSON has no way to write NaN or infinity, and a bare nan would make the whole line unreadable
  // to a parser.
  if (!std::isfinite(value)) return "null";
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", value);
  std::string s(text);
  // Rounding can leave a sign on a zero: -0.00001 prints as "-0.0000", which holds only the
  // characters "-0.", so the sign is dropped. -0.5 prints as "-0.5000", where the 5 stops the
  // match and the sign stays.
  if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-') s.erase(0, 1);
  return s;
}

/// The frame's values of the axes the pilot flies with: "Roll":r,"Pitch":p,"Yaw":y.
std::string Inputs() {
  std::string members;
  for (const char* axis : Trace::INPUT_AXES) {
    if (!members.empty()) members += ",";
    members +=
        "\"" + std::string(axis) + "\":" + Number(platform::input::VirtualInput::GetAxis(axis));
  }
  return members;
}

}  // namespace

Trace::Trace(core::Engine& engine, platform::app::EventStream& stream)
    : _engine(engine), _stream(stream) {}

Trace::~Trace() {
  _engine.RemoveSystem(*this);
}

void Trace::Render(core::Scene& scene) {
  const double now = core::Time::RealTimeExact();
  // The tolerance must be in both this test and the floor below. A frame a hair before 2 s counts
  // as due; without the tolerance the floor would give 1, the next line would be set to 2 s again,
  // and the same second would be written twice. With it, a late frame at 3.4 s writes one line and
  // the next is due at 4 s.
  if (now + core::Time::DUE_TOLERANCE < _nextLine) return;
  // One line however many seconds the frame spanned; the next at the next whole interval.
  _nextLine =
      (std::floor((now + core::Time::DUE_TOLERANCE) / INTERVAL_SECONDS) + 1) * INTERVAL_SECONDS;
  std::string members = Describe(scene);
  // The due time has already moved on, so a second without an aeroplane is passed over, not tried
  // again next frame.
  if (!members.empty()) _stream.WriteLine(members);
}

std::string Trace::Describe(core::Scene& scene) {
  auto* aeroplane = scene.FindFirst<flight::AeroplaneController>();
  if (aeroplane == nullptr) return {};
  const math::Vec3 position = aeroplane->GetTransform().Position();
  double speed = aeroplane->ForwardSpeed();
  if (auto* body = aeroplane->GetComponent<physics::RigidBody>()) {
    speed = glm::length(body->Velocity());
  }
  auto* fuel = scene.FindFirst<pickups::FuelController>();
  // A missing fuel controller still writes its key, with null, so each line has the same members.
  // The closing braces end "input" and "trace" only.
  return "\"trace\":{\"position\":[" + Number(position.x) + "," + Number(position.y) + "," +
         Number(position.z) + "],\"speed\":" + Number(speed) +
         ",\"altitude\":" + Number(aeroplane->Altitude()) +
         ",\"fuel\":" + (fuel != nullptr ? Number(fuel->fuelAmount()) : std::string("null")) +
         ",\"timeScale\":" + Number(core::Time::TimeScale()) + ",\"resolution\":[" +
         std::to_string(render::Screen::Width()) + "," + std::to_string(render::Screen::Height()) +
         "],\"quality\":" + std::to_string(render::QualitySettings::QualityLevel()) +
         ",\"input\":{" + Inputs() + "}}";
}

}  // namespace pw::play

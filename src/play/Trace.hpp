// The --trace lines of the --events stream: once each second of real time (in the first
// frame at or after 1 s, 2 s, ...), at the end of the frame's per-frame calls, where the
// aeroplane is and how it flies:
//   {"t":..,"rt":..,"frame":..,"trace":{"position":[x,y,z],"speed":s,"altitude":a,
//    "fuel":f,"timeScale":k,"resolution":[w,h],"quality":n,
//    "input":{"Roll":r,"Pitch":p,"Yaw":y}}
// The aeroplane is the first AeroplaneController of the active scene: its world position,
// the speed of its rigid body (the flight model's forward speed without one) and its
// altitude above the ground. fuel is the first FuelController's tank (1 is full), or null
// without one. resolution is the screen resolution the game last asked for (lowered by a
// DynamicResolution), quality the graphics preset's index. input holds the frame's values
// of the named axes the pilot input reads (whatever feeds them: keys, a pad, the touch
// stick, tilt, a script). No line while the scene has no aeroplane. Main thread only.
#pragma once

#include <string>

#include "platform/core/Engine.hpp"

namespace pw::platform::app {
class EventStream;
}

namespace pw::play {

class Trace : public platform::core::EngineSystem {
 public:
  static constexpr double INTERVAL_SECONDS = 1.0;
  /// The axes of a line's "input", in its order.
  static constexpr const char* INPUT_AXES[] = {"Roll", "Pitch", "Yaw"};

  /// Writes to stream; takes itself out of the engine when it goes (whoever made it adds
  /// it, as one of the game's observer systems: platform/app/SystemOrder.hpp).
  Trace(platform::core::Engine& engine, platform::app::EventStream& stream);
  ~Trace() override;
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  void Render(platform::core::Scene& scene) override;

  /// The members of one trace line for the scene (without braces), or empty without an
  /// aeroplane.
  static std::string Describe(platform::core::Scene& scene);

 private:
  platform::core::Engine& _engine;
  platform::app::EventStream& _stream;
  double _nextLine = INTERVAL_SECONDS;
};

}  // namespace pw::play

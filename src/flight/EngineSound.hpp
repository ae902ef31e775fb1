// The engine's note: a looping source on the aeroplane whose pitch and loudness follow
// the throttle and the airspeed. Silent at rest (the menu, before the pilot opens the
// throttle); its pitch sinks with a slow motion, and it holds while the game stands
// still (the pause).
//   {"type": "EngineSound"}   beside {"type": "AudioSource", "clip": "engine", "loop": true}
#pragma once

#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::audio {
class AudioSource;
}

namespace pw::flight {

class AeroplaneController;

class EngineSound : public platform::core::Component {
  PW_COMPONENT(EngineSound)
 public:
  /// The looping source; the one on this object when not set.
  platform::core::Ref<platform::audio::AudioSource> source;
  /// The pitch at idle and at full throttle and speed.
  float idlePitch = 0.6f;
  float fullPitch = 1.4f;
  /// The loudness at full throttle and speed (0..1).
  float maxVolume = 0.35f;

  static void Describe(platform::core::TypeBuilder<EngineSound>& t);

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  platform::core::Ref<AeroplaneController> _aeroplane;
};

}  // namespace pw::flight

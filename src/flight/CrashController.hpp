// Grades every collision of the aeroplane by its impulse: a moderate knock is a hit (a
// sound and a one-second camera noise), a hard impact is a crash (a sound, the trails off
// and wiped, and 0.4 s later the aeroplane back at its start pose). The clips are used
// crosswise: a hit plays `crash`, a crash plays `hit`.
#pragma once

#include "platform/audio/AudioClip.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::audio {
class AudioSource;
}

namespace pw::flight {

class CrashController : public platform::core::Component {
  PW_COMPONENT(CrashController)
 public:
  /// Impulse (N s) above which a collision is a crash.
  float crashImpulse = 10;
  /// Impulse (N s) above which a collision is a hit.
  float hitImpulse = 5;
  /// Played for a hit.
  platform::audio::AudioClipPtr crash;
  /// Played for a crash.
  platform::audio::AudioClipPtr hit;

  /// Seconds of scaled time the camera noise lasts after a hit.
  static constexpr float CAMERA_NOISE_SECONDS = 1;
  /// Seconds of scaled time between a crash and the reset.
  static constexpr float RESET_DELAY_SECONDS = 0.4f;

  static void Describe(platform::core::TypeBuilder<CrashController>& t);

 protected:
  void OnStart() override;
  void OnCollisionBegin(const platform::core::Collision& collision) override;

 private:
  void RegisterHit();
  void RegisterCrash();
  platform::core::Routine CollisionCameraAnimation();

  platform::core::Ref<platform::audio::AudioSource> _soundSource;
};

}  // namespace pw::flight

// Grades every collision of the aeroplane by its impulse: a moderate knock is a hit (a
// sound and a one-second camera noise), a hard impact is a crash (a sound, the trails off
// and wiped, and 0.4 s later the aeroplane back at its start pose). The clips are used
// crosswise: a hit plays `crash`, a crash plays `hit`.
// An aeroplane that has come to rest off the take-off platform (glided softly onto a
// field) cannot fly off again: after REST_SECONDS there it is put back at its start pose
// as a crash would, with the crash's sound and the trails wiped.
#pragma once

#include "platform/audio/AudioClip.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::audio {
class AudioSource;
}
namespace pw::platform::physics {
class RigidBody;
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
  /// Slower than this (m/s) the aeroplane is at rest.
  static constexpr float REST_SPEED = 1;
  /// Seconds of scaled time at rest off the take-off platform before the reset.
  static constexpr float REST_SECONDS = 3;

  static void Describe(platform::core::TypeBuilder<CrashController>& t);

 protected:
  void OnStart() override;
  void OnCollisionBegin(const platform::core::Collision& collision) override;
  void OnCollisionEnd(const platform::core::Collision& collision) override;
  void OnEnable() override;
  void OnFixedUpdate() override;

 private:
  void RegisterHit();
  /// reason: what the reset line of --events says.
  void RegisterCrash(const char* reason = "crash");
  platform::core::Routine CollisionCameraAnimation();

  platform::core::Ref<platform::audio::AudioSource> _soundSource;
  platform::core::Ref<platform::physics::RigidBody> _body;
  /// Parts of the aeroplane touching a take-off platform now.
  int _platformContacts = 0;
  float _restSeconds = 0;
};

}  // namespace pw::flight

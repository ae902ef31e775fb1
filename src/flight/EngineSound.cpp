// The engine note from the throttle and the speed.
#include "flight/EngineSound.hpp"

#include "flight/AeroplaneController.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Scalar.hpp"

namespace pw::flight {

using platform::audio::AudioSource;
using platform::core::Time;
using platform::math::Clamp01;
using platform::math::Lerp;

// Mixes throttle and airspeed into one drive value from 0 to 1 each frame, and derives both pitch
// and volume from it. The source is paused while time stands still and taken up again from there
// afterwards.
PW_DEFINE_COMPONENT(EngineSound)

void EngineSound::Describe(platform::core::TypeBuilder<EngineSound>& t) {
  t.Field("source", &EngineSound::source)
      .Field("idlePitch", &EngineSound::idlePitch)
      .Field("fullPitch", &EngineSound::fullPitch)
      .Field("maxVolume", &EngineSound::maxVolume);
}

void EngineSound::OnStart() {
  if (!source) source = GetComponent<AudioSource>();
  _aeroplane = GetComponentInParent<AeroplaneController>();
  if (AudioSource* s = source.Get()) {
    s->loop = true;
    // Muted until the first update has worked out a volume.
    s->SetVolume(0);
  }
}

void EngineSound::OnUpdate() {
  AudioSource* s = source.Get();
  const AeroplaneController* plane = _aeroplane.Get();
  if (s == nullptr || plane == nullptr || !s->IsActiveAndEnabled()) return;
  const float timeScale = Time::TimeScale();
  if (timeScale <= 0) {
    if (s->IsPlaying()) s->Pause();  // the game stands still
    return;
  }
  const float speed =
      plane->MaxSpeed() > 0 ? Clamp01(plane->ForwardSpeed() / plane->MaxSpeed()) : 0;
  // At full throttle and no speed the drive is 0.6: the volume is 0.9 of maxVolume and the default
  // pitch 1.08, or 0.81 at half time scale. Full volume is reached at a drive of two thirds.
  const float drive = Clamp01(0.6f * plane->Throttle() + 0.4f * speed);
  const float volume = maxVolume * Clamp01(drive * 1.5f);
  s->pitch = Lerp(idlePitch, fullPitch, drive) * Lerp(0.5f, 1.0f, timeScale);
  s->SetVolume(volume);
  if (s->IsPaused()) {
    s->UnPause();
  } else if (!s->IsPlaying() && volume > 0.001f) {
    s->Play();
  }
}

}  // namespace pw::flight

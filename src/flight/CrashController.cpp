// Hits and crashes of the aeroplane.
#include "flight/CrashController.hpp"

#include "events/Tags.hpp"
#include "flight/AirplaneTrails.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/NoiseAndScratchesEffect.hpp"
#include "platform/rigs/ObjectResetter.hpp"

namespace pw::flight {

using namespace platform::core;
using platform::audio::AudioSource;

PW_DEFINE_COMPONENT(CrashController)

void CrashController::Describe(TypeBuilder<CrashController>& t) {
  t.Field("crashImpulse", &CrashController::crashImpulse)
      .Field("hitImpulse", &CrashController::hitImpulse)
      .Field("crash", &CrashController::crash)
      .Field("hit", &CrashController::hit);
}

void CrashController::OnStart() {
  _soundSource = GetComponent<AudioSource>();
}

void CrashController::OnCollisionBegin(const Collision& collision) {
  const float m = collision.impulse;
  SceneObject* other = collision.other.Get();
  bool onPlatform = other != nullptr && other->CompareTag(events::Tags::TakeOffPlatform);
  if (!onPlatform && m > hitImpulse) RegisterHit();
  if (m > crashImpulse) RegisterCrash();
}

void CrashController::RegisterHit() {
  AudioSource* source = _soundSource.Get();
  if (source != nullptr && source->IsActiveAndEnabled() && crash) source->PlayOneShot(crash);
  StartRoutine(CollisionCameraAnimation());
}

Routine CrashController::CollisionCameraAnimation() {
  Ref<platform::render::NoiseAndScratchesEffect> noise =
      GetScene().FindFirst<platform::render::NoiseAndScratchesEffect>();
  if (!noise) co_return;
  noise->SetEnabled(true);
  co_await WaitSeconds{CAMERA_NOISE_SECONDS};
  if (auto* effect = noise.Get()) effect->SetEnabled(false);
}

void CrashController::RegisterCrash() {
  if (AudioSource* source = _soundSource.Get(); source != nullptr && hit) source->PlayOneShot(hit);
  if (auto* trails = GetComponent<AirplaneTrails>()) {
    trails->DeactivateTrails();
    trails->ClearTrails();
  }
  if (auto* resetter = GetComponent<platform::rigs::ObjectResetter>()) {
    resetter->DelayedReset(RESET_DELAY_SECONDS, "crash");
  }
}

}  // namespace pw::flight

// Hits and crashes of the aeroplane.
#include "flight/CrashController.hpp"

#include "events/Tags.hpp"
#include "flight/AirplaneTrails.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Vector.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/render/NoiseAndScratchesEffect.hpp"
#include "platform/rigs/ObjectResetter.hpp"

namespace pw::flight {

using namespace platform::core;
using platform::audio::AudioSource;
using platform::math::Magnitude;
using platform::physics::RigidBody;

// Turns physics callbacks into two outcomes, a hit or a crash, and watches for an aeroplane that
// has stopped where it cannot take off. Collision begin and end keep a count of platform contacts,
// and the physics step reads that count together with the body's speed to run a rest timer. Both
// the timer and a hard impact end in RegisterCrash, which hands the move back to the start to the
// ObjectResetter on the same object.
PW_DEFINE_COMPONENT(CrashController)

void CrashController::Describe(TypeBuilder<CrashController>& t) {
  t.Field("crashImpulse", &CrashController::crashImpulse)
      .Field("hitImpulse", &CrashController::hitImpulse)
      .Field("crash", &CrashController::crash)
      .Field("hit", &CrashController::hit);
}

void CrashController::OnStart() {
  _soundSource = GetComponent<AudioSource>();
  _body = GetComponent<RigidBody>();
}

void CrashController::OnEnable() {
  _platformContacts = 0;  // contacts of a time out of the world ended unheard
  _restSeconds = 0;
}

namespace {
bool IsPlatform(const Collision& collision) {
  SceneObject* other = collision.other.Get();
  return other != nullptr && other->CompareTag(events::Tags::TakeOffPlatform);
}
}  // namespace

void CrashController::OnFixedUpdate() {
  const RigidBody* body = _body.Get();
  if (body == nullptr) return;
  // One platform contact or one fast step starts the count over, so only an unbroken rest adds up.
  if (_platformContacts > 0 || Magnitude(body->Velocity()) >= REST_SPEED) {
    _restSeconds = 0;
    return;
  }
  _restSeconds += Time::DeltaTime();
  if (_restSeconds > REST_SECONDS) {
    // Cleared before the crash is registered, so the next rest crash needs the full wait again.
    _restSeconds = 0;
    RegisterCrash("rest");
  }
}

void CrashController::OnCollisionEnd(const Collision& collision) {
  // The count stays at zero or above even when a contact that began before OnEnable cleared it
  // ends afterwards.
  if (IsPlatform(collision) && _platformContacts > 0) _platformContacts--;
}

void CrashController::OnCollisionBegin(const Collision& collision) {
  const float m = collision.impulse;
  const bool onPlatform = IsPlatform(collision);
  if (onPlatform) _platformContacts++;
  // The two grades are tested separately. With the default limits, 7 off the platform is a hit and
  // 12 is a hit and a crash; on the platform 7 does nothing and 12 is a crash alone.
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
  // Looked up again because the effect may have gone during the wait.
  if (auto* effect = noise.Get()) effect->SetEnabled(false);
}

void CrashController::RegisterCrash(const char* reason) {
  if (AudioSource* source = _soundSource.Get(); source != nullptr && hit) source->PlayOneShot(hit);
  if (auto* trails = GetComponent<AirplaneTrails>()) {
    trails->DeactivateTrails();
    trails->ClearTrails();
  }
  if (auto* resetter = GetComponent<platform::rigs::ObjectResetter>()) {
    resetter->DelayedReset(RESET_DELAY_SECONDS, reason);
  }
}

}  // namespace pw::flight

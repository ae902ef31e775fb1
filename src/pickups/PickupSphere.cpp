// Spinning, growing and collecting a pickup sphere.
#include "pickups/PickupSphere.hpp"

#include "effects/BoidMaster.hpp"
#include "events/Tags.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Random.hpp"
#include "platform/math/Rotation.hpp"
#include "platform/math/Scalar.hpp"
#include "platform/prefs/PreferencesStore.hpp"
#include "platform/render/BloomEffect.hpp"

namespace pw::pickups {

using namespace platform::core;
using namespace platform::math;
using platform::audio::AudioSource;
using platform::render::BloomEffect;

PW_DEFINE_COMPONENT(PickupSphere)

namespace {
struct Growing {
  bool enabled = false;
};
}  // namespace

bool& PickupSphere::GrowingSlot() {
  return ProcessState::Slot<Growing>().enabled;
}

void PickupSphere::OnStart() {
  _bloom = GetScene().FindFirst<BloomEffect>();
  if (BloomEffect* bloom = _bloom.Get()) _bloomInitValue = bloom->intensity;
  GetTransform().SetLocalRotation(Random::Rotation());
}

void PickupSphere::OnUpdate() {
  if (_isDestroyed) return;
  const float dt = Time::DeltaTime();
  const float degrees = ringRotationSpeed * dt;
  if (SceneObject* r = ring1.Get()) r->GetTransform().Rotate({degrees, 0, 0});
  if (SceneObject* r = ring2.Get()) r->GetTransform().Rotate({0, degrees, 0});

  Transform& t = GetTransform();
  Vec3 scale = t.LocalScale();
  if (growingEnabled && scale.x < maxScale) {
    scale += Vec3{1, 1, 1} * (growthSpeed * dt);
    t.SetLocalScale(scale);
  }
  if (_isTweeningOut) {
    float f = Clamp(dt * 5, 0, 1);
    t.SetLocalScale(scale + (Vec3{0, 0, 0} - scale) * f);
    if (BloomEffect* bloom = _bloom.Get()) {
      bloom->intensity = bloom->intensity + (_bloomInitValue - bloom->intensity) * f;
    }
  }
}

void PickupSphere::OnTriggerEnter(const TriggerContact& contact) {
  if (_activated) return;
  // The aeroplane's colliders sit on parts below its tagged object: a part of the tagged
  // body counts as the aeroplane.
  SceneObject* other = contact.other.Get();
  SceneObject* body = contact.otherBody.Get();
  bool isPlayer = (other != nullptr && other->CompareTag(events::Tags::Player)) ||
                  (body != nullptr && body->CompareTag(events::Tags::Player));
  if (!isPlayer) return;
  _activated = true;
  OnCollectEvent.Raise();
  if (AudioSource* source = GetComponentInParent<AudioSource>()) source->Play();
  _isTweeningOut = true;
  if (BloomEffect* bloom = _bloom.Get()) bloom->intensity = 0.5f;
  // A flock on the sphere or above it now sees across the whole flock (metres).
  if (auto* flock = GetComponentInParent<effects::BoidMaster>()) flock->neighborDistance = 250;
  Schedule<&PickupSphere::DestroyNow>(1.0f);
  // The store is saved at the next scene load and when the game quits.
  auto& store = platform::prefs::PreferencesStore::Current();
  store.SetInt(PREF_KEY_SPHERE, store.GetInt(PREF_KEY_SPHERE, 0) + 1);
}

void PickupSphere::DestroyNow() {
  if (BloomEffect* bloom = _bloom.Get()) bloom->intensity = _bloomInitValue;
  Scene& scene = GetScene();
  for (const auto& part : {sphere, ring1, ring2}) {
    if (SceneObject* o = part.Get()) scene.Destroy(*o);
  }
  _isDestroyed = true;
}

void PickupSphere::TweenBloom(float value) {
  if (BloomEffect* bloom = _bloom.Get()) bloom->intensity = value;
}

}  // namespace pw::pickups

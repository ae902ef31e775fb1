// Spinning, growing and collecting a pickup sphere.
#include "pickups/PickupSphere.hpp"

#include <algorithm>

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
#include "platform/render/MeshRenderer.hpp"

namespace pw::pickups {

using namespace platform::core;
using namespace platform::math;
using platform::audio::AudioSource;
using platform::render::BloomEffect;

// Runs a sphere through idle, collected and destroyed. While idle, each update spins the rings and
// may grow the sphere; the first contact with the player flips it to collected, starts the burst
// and schedules the destruction. From then on the same update shrinks the sphere and eases the
// bloom back to the value read at start, until the visuals go. The burst keeps its own clock and
// can outlast them.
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
  if (SceneObject* p = pop.Get()) {
    // The burst's original scale and colours are kept because each step computes from them;
    // working from the current values would compound the swell and the fade.
    _popScale = p->GetTransform().LocalScale();
    if (auto* r = p->GetComponent<platform::render::MeshRenderer>()) {
      _popColor = r->material.color;
      _popEmission = r->material.emission;
    }
    p->SetActive(false);
  }
}

void PickupSphere::StepPop(float dt) {
  SceneObject* p = pop.Get();
  if (p == nullptr || _popAge < 0) return;
  _popAge += dt;
  // The floor keeps a popSeconds of 0 from dividing by zero; the burst then ends on its first step
  // with time in it.
  const float f = _popAge / std::max(popSeconds, 1e-3f);
  if (f >= 1) {
    p->SetActive(false);
    _popAge = -1;
    return;
  }
  // Its own size against the sphere's shrinking scale: the burst swells in the world.
  const float parent = std::max(GetTransform().LocalScale().x, 1e-3f);
  // Fast at first, then easing out: with popGrowth 4, halfway through (f = 0.5) the swell is 1 + 3
  // * 0.75 = 3.25 while the fade is down to 0.25.
  const float swell = 1 + (popGrowth - 1) * (1 - (1 - f) * (1 - f));
  p->GetTransform().SetLocalScale(_popScale * (swell * _popStartScale / parent));
  if (auto* r = p->GetComponent<platform::render::MeshRenderer>()) {
    const float fade = (1 - f) * (1 - f);
    r->material.color = Vec4{_popColor.x, _popColor.y, _popColor.z, _popColor.w * fade};
    r->material.emission = _popEmission * fade;
  }
}

void PickupSphere::OnUpdate() {
  const float dt = Time::DeltaTime();
  // Comes before the destroyed check so that a burst longer than the one-second delay still
  // finishes.
  StepPop(dt);
  if (_isDestroyed) return;
  const float degrees = ringRotationSpeed * dt;
  // The stored angle starts as NaN, which is unequal to everything, so the first frame always
  // builds the turns.
  if (degrees != _turnDegrees) {  // what Transform::Rotate turns by, made once
    _turnDegrees = degrees;
    _turnX = FromEulerDegrees({degrees, 0, 0});
    _turnY = FromEulerDegrees({0, degrees, 0});
  }
  if (SceneObject* r = ring1.Get()) {
    Transform& t = r->GetTransform();
    t.SetLocalRotation(t.LocalRotation() * _turnX);
  }
  if (SceneObject* r = ring2.Get()) {
    Transform& t = r->GetTransform();
    t.SetLocalRotation(t.LocalRotation() * _turnY);
  }

  Transform& t = GetTransform();
  Vec3 scale = t.LocalScale();
  if (growingEnabled && scale.x < maxScale) {
    scale += Vec3{1, 1, 1} * (growthSpeed * dt);
    t.SetLocalScale(scale);
  }
  if (_isTweeningOut) {
    // A 0.02 s frame covers a tenth of the remaining way; from 0.2 s up the clamp lands exactly on
    // the target instead of overshooting it.
    float f = Clamp(dt * 5, 0, 1);
    t.SetLocalScale(scale + (Vec3{0, 0, 0} - scale) * f);
    if (BloomEffect* bloom = _bloom.Get()) {
      bloom->intensity = bloom->intensity + (_bloomInitValue - bloom->intensity) * f;
    }
  }
}

void PickupSphere::OnTriggerEnter(const TriggerContact& contact) {
  // Several parts of the aeroplane can enter the trigger; only the first counts, or one sphere
  // would add fuel and progress repeatedly.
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
  if (SceneObject* p = pop.Get()) {
    _popAge = 0;
    _popStartScale = GetTransform().LocalScale().x;
    p->SetActive(true);
    // A step of zero time puts the burst at its starting size and full colour at once.
    StepPop(0);
  }
  if (BloomEffect* bloom = _bloom.Get()) bloom->intensity = 0.5f;
  // A flock on the sphere or above it now sees across the whole flock (metres).
  if (auto* flock = GetComponentInParent<effects::BoidMaster>()) flock->neighborDistance = 250;
  Schedule<&PickupSphere::DestroyNow>(1.0f);
  // The store is saved at the next scene load and when the game quits.
  auto& store = platform::prefs::PreferencesStore::Current();
  store.SetInt(PREF_KEY_SPHERE, store.GetInt(PREF_KEY_SPHERE, 0) + 1);
}

void PickupSphere::DestroyNow() {
  // The easing only approaches the starting intensity, so the exact value is set here.
  if (BloomEffect* bloom = _bloom.Get()) bloom->intensity = _bloomInitValue;
  Scene& scene = GetScene();
  for (const auto& part : {sphere, ring1, ring2}) {
    if (SceneObject* o = part.Get()) scene.Destroy(*o);
  }
  // Only the visuals were destroyed; this flag stops the spin, growth and shrink for the component
  // that remains.
  _isDestroyed = true;
}

void PickupSphere::TweenBloom(float value) {
  if (BloomEffect* bloom = _bloom.Get()) bloom->intensity = value;
}

}  // namespace pw::pickups

// Leaving the flyable space, and the restart button.
#include "levelflow/LevelBroundsTracker.hpp"

#include <algorithm>

#include "flight/AirplaneTrails.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Scalar.hpp"
#include "platform/render/BloomEffect.hpp"
#include "platform/rigs/ObjectResetter.hpp"

namespace pw::levelflow {

using namespace platform::core;
using platform::math::Lerp;
using platform::render::BloomEffect;

// Keeps a record of every contact between the aeroplane's colliders and the tagged bounds volumes,
// and acts when a leave brings the number of distinct volumes to zero. It then plays the sound,
// wipes the trails and runs a fade that flares the bloom, resets the aeroplane at the peak and
// lets the picture recover. The restart button is separate: it reloads the current scene and can
// leave a one-time request to start playing after the load.
PW_DEFINE_COMPONENT(LevelBroundsTracker)
PW_DEFINE_COMPONENT(RestartLevelButton)

void LevelBroundsTracker::Describe(TypeBuilder<LevelBroundsTracker>& t) {
  t.Field("levelBoundsTag", &LevelBroundsTracker::levelBoundsTag)
      .Field("resetSound", &LevelBroundsTracker::resetSound);
}

void LevelBroundsTracker::OnStart() {
  _soundSource = GetComponent<platform::audio::AudioSource>();
  if (BloomEffect* bloom = GetScene().FindFirst<BloomEffect>()) {
    // Read once, before any fade, because a second exit during a flare would otherwise take the
    // flared values for the normal ones.
    _defaultBloomIntensity = bloom->intensity;
    _defaultBloomThreshold = bloom->threshold;
  }
}

bool LevelBroundsTracker::IsBounds(const TriggerContact& contact) const {
  // Told about a volume of ours: the other side of the contact is the volume.
  SceneObject* volume = contact.other.Get();
  // An empty tag matches no volume, so no contact counts as bounds.
  return volume != nullptr && !levelBoundsTag.empty() && volume->CompareTag(levelBoundsTag);
}

namespace {
bool Same(const Ref<SceneObject>& volume, const Ref<Component>& collider, bool told,
          const TriggerContact& contact) {
  // The told flag keeps a contact that named no collider apart from a record whose collider has
  // since gone, as both yield null here.
  return volume.Get() == contact.other.Get() && told == static_cast<bool>(contact.collider) &&
         collider.Get() == contact.collider.Get();
}
}  // namespace

// Counts volumes rather than contacts: two colliders in one volume make two records but count as
// 1, so pulling one wing out is not yet leaving.
int LevelBroundsTracker::CountVolumes() {
  // A volume or a collider of ours gone, or switched off, while inside says nothing more.
  std::erase_if(_inside, [](const Inside& in) {
    const SceneObject* volume = in.volume.Get();
    const Component* collider = in.collider.Get();
    return volume == nullptr || !volume->ActiveInHierarchy() ||
           (in.told && (collider == nullptr || !collider->IsActiveAndEnabled()));
  });
  std::vector<const SceneObject*> volumes;
  for (const Inside& in : _inside) {
    if (std::find(volumes.begin(), volumes.end(), in.volume.Get()) == volumes.end()) {
      volumes.push_back(in.volume.Get());
    }
  }
  return static_cast<int>(volumes.size());
}

void LevelBroundsTracker::OnTriggerEnter(const TriggerContact& contact) {
  if (!IsBounds(contact)) return;
  bool known = false;
  for (const Inside& in : _inside) known = known || Same(in.volume, in.collider, in.told, contact);
  // A repeated enter adds no second record.
  if (!known) {
    _inside.push_back(Inside{contact.other, contact.collider, static_cast<bool>(contact.collider)});
  }
  _currentSensorsCount = CountVolumes();
}

void LevelBroundsTracker::OnTriggerLeave(const TriggerContact& contact) {
  if (!IsBounds(contact)) return;
  std::erase_if(_inside,
                [&](const Inside& in) { return Same(in.volume, in.collider, in.told, contact); });
  _currentSensorsCount = CountVolumes();
  // Only a leave can start the reset; records dropped while counting during an enter just lower
  // the count.
  if (_currentSensorsCount <= 0) RegisterAbandonedLevel();
}

void LevelBroundsTracker::RegisterAbandonedLevel() {
  _abandons++;
  auto* source = _soundSource.Get();
  if (source != nullptr && resetSound) source->PlayOneShot(resetSound);
  if (auto* trails = GetComponent<flight::AirplaneTrails>()) {
    trails->DeactivateTrails();
    trails->ClearTrails();
  }
  StartRoutine(FadeRoutine());
}

Routine LevelBroundsTracker::FadeRoutine() {
  Ref<BloomEffect> bloom = GetScene().FindFirst<BloomEffect>();
  // Without a bloom effect there is nothing to fade, and the reset happens at once.
  if (!bloom) {
    ResetAirplane();
    co_return;
  }
  constexpr float FLARE_INTENSITY = 2.5f;
  float tween = 1;
  do {  // the flare: the first step runs at once
    float d = Time::DeltaTime();
    if (BloomEffect* b = bloom.Get()) {
      b->intensity = Lerp(b->intensity, FLARE_INTENSITY, d * 1.5f);
      b->threshold = Lerp(b->threshold, 0, d * 1.5f);
    }
    // The tween alone times the loop, so it ends even if the bloom goes away. At a steady 60
    // frames per second it shrinks by 0.975 a step and passes 0.1 after 91 steps, about 1.5 s.
    tween = Lerp(tween, 0, d * 1.5f);
    co_await WaitEndOfFrame{};
  } while (tween > 0.1f);

  ResetAirplane();
  tween = 1;
  do {  // the recovery, from the same frame on
    float d = Time::DeltaTime();
    if (BloomEffect* b = bloom.Get()) {
      b->intensity = Lerp(b->intensity, _defaultBloomIntensity, d * 2);
      b->threshold = Lerp(b->threshold, 0, d * 2);
    }
    // Faster than the flare: 0.95 a step at 60 frames per second, so 45 steps or 0.75 s.
    tween = Lerp(tween, 0, d * 3);
    co_await WaitEndOfFrame{};
  } while (tween > 0.1f);

  if (BloomEffect* b = bloom.Get()) {
    // Lerp only approaches its target, and about a fifth of the intensity gap is still left at
    // that rate; setting the stored values closes it.
    b->intensity = _defaultBloomIntensity;
    b->threshold = _defaultBloomThreshold;
  }
}

void LevelBroundsTracker::ResetAirplane() {
  if (auto* resetter = GetComponent<platform::rigs::ObjectResetter>())
    resetter->DelayedReset(0, "bounds");
}

void RestartLevelButton::Restart() {
  // Set back first, so a restart chosen during a pause does not load into stopped time.
  Time::SetTimeScale(1);
  SceneManager::LoadScene(GetScene().Name());
}

namespace {
struct PlayOnLoad {
  bool wanted = false;
};
}  // namespace

void RestartLevelButton::RestartAndPlay() {
  // Stored in the process state and not in the button, so the request outlasts the scene being
  // replaced; it must be set before the load is asked for.
  ProcessState::Slot<PlayOnLoad>().wanted = true;
  Restart();
}

// Reading clears the request, so a second call returns false until RestartAndPlay is used again.
bool RestartLevelButton::TakePlayOnLoad() {
  bool& wanted = ProcessState::Slot<PlayOnLoad>().wanted;
  const bool was = wanted;
  wanted = false;
  return was;
}

}  // namespace pw::levelflow

// AudioListener: the global pause and volume, and the enabled listeners.
#include "platform/audio/AudioListener.hpp"

#include <algorithm>
#include <vector>

#include "platform/audio/AudioLog.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/ProcessState.hpp"

namespace pw::platform::audio {

// Keeps the pause and the volumes in one State and passes each change on to the current audio
// system's back end, if there is one, and to the event hook. Setters store first and tell second,
// because the events and bus volumes are read back from the stored state. A change made with no
// audio system is not lost: AudioSystem reads these values when it is built or given a back end.
PW_DEFINE_COMPONENT(AudioListener)

namespace {
struct State {
  bool paused = false;
  float volume = 1;
  float music = 1;
  float effects = 1;
  /// In the order they were enabled.
  std::vector<AudioListener*> enabled;
};
State& GetState() {
  return core::ProcessState::Slot<State>();
}
/// The --events line of the listener.
void TellListener() {
  const State& s = GetState();
  AudioEvent e;
  e.what = "listener";
  e.volume = s.volume;
  e.paused = s.paused;
  e.music = s.music;
  e.effects = s.effects;
  AudioLog::Notify(e);
}
std::vector<AudioListener*>& EnabledListeners() {
  return GetState().enabled;
}
}  // namespace

AudioListener::~AudioListener() {
  // Erasing a pointer that is no longer listed does nothing, so this is harmless after
  // OnDisable().
  std::erase(EnabledListeners(), this);
}

void AudioListener::OnEnable() {
  EnabledListeners().push_back(this);
}

void AudioListener::OnDisable() {
  std::erase(EnabledListeners(), this);
}

void AudioListener::SetPaused(bool paused) {
  if (GetState().paused == paused) return;
  GetState().paused = paused;
  if (AudioSystem* s = AudioSystem::Current()) s->Backend().SetListenerPaused(paused);
  TellListener();
}

bool AudioListener::IsPaused() {
  return GetState().paused;
}

void AudioListener::SetVolume(float volume) {
  // Clamped before the comparison, so 1.5 at full volume becomes 1, matches and tells nobody.
  volume = volume >= 0 ? std::min(volume, 1.0f) : 0.0f;  // NaN reads as 0
  if (GetState().volume == volume) return;
  GetState().volume = volume;
  if (AudioSystem* s = AudioSystem::Current()) s->Backend().SetMasterVolume(volume);
  TellListener();
}

float AudioListener::Volume() {
  return GetState().volume;
}

namespace {
float Clamped(float volume) {
  return volume >= 0 ? std::min(volume, 1.0f) : 0.0f;  // NaN reads as 0
}
void TellBuses() {
  // Both buses go in one call, so changing one sends the other's stored value again.
  if (AudioSystem* s = AudioSystem::Current())
    s->Backend().SetBusVolumes(GetState().music, GetState().effects);
}
}  // namespace

void AudioListener::SetMusicVolume(float volume) {
  if (GetState().music == Clamped(volume)) return;
  GetState().music = Clamped(volume);
  TellBuses();
  TellListener();
}

float AudioListener::MusicVolume() {
  return GetState().music;
}

void AudioListener::SetEffectsVolume(float volume) {
  if (GetState().effects == Clamped(volume)) return;
  GetState().effects = Clamped(volume);
  TellBuses();
  TellListener();
}

float AudioListener::EffectsVolume() {
  return GetState().effects;
}

AudioListener* AudioListener::Active() {
  for (AudioListener* l : EnabledListeners()) {
    // A listener being destroyed can still be listed; the next one in enabling order then takes
    // over.
    if (!l->IsDestroying()) return l;
  }
  return nullptr;
}

}  // namespace pw::platform::audio

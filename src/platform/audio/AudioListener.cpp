// AudioListener: the global pause and volume, and the enabled listeners.
#include "platform/audio/AudioListener.hpp"

#include <algorithm>
#include <vector>

#include "platform/audio/AudioSystem.hpp"
#include "platform/core/ProcessState.hpp"

namespace pw::platform::audio {

PW_DEFINE_COMPONENT(AudioListener)

namespace {
struct State {
  bool paused = false;
  float volume = 1;
  /// In the order they were enabled.
  std::vector<AudioListener*> enabled;
};
State& GetState() {
  return core::ProcessState::Slot<State>();
}
std::vector<AudioListener*>& EnabledListeners() {
  return GetState().enabled;
}
}  // namespace

AudioListener::~AudioListener() {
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
}

bool AudioListener::IsPaused() {
  return GetState().paused;
}

void AudioListener::SetVolume(float volume) {
  volume = volume >= 0 ? std::min(volume, 1.0f) : 0.0f;  // NaN reads as 0
  GetState().volume = volume;
  if (AudioSystem* s = AudioSystem::Current()) s->Backend().SetMasterVolume(volume);
}

float AudioListener::Volume() {
  return GetState().volume;
}

AudioListener* AudioListener::Active() {
  for (AudioListener* l : EnabledListeners()) {
    if (!l->IsDestroying()) return l;
  }
  return nullptr;
}

}  // namespace pw::platform::audio

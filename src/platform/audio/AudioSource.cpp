// AudioSource: play state and position, and the list of started voices that the audio
// system advances.
#include "platform/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioLog.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"

namespace pw::platform::audio {

// Moves each source between stopped, playing and paused, and tells the back end and the event hook
// as it goes. A source is in the started list just while it is not stopped: Play() adds it, End()
// takes it out. The position is counted here from real time and not asked of the back end, so a
// clip ends at the same point whichever back end is in use. AdvancePlaying() moves positions and
// ends finished clips; UpdateVoices() sends the settings of the voices that remain.
PW_DEFINE_COMPONENT(AudioSource)

namespace {
// Starts at 1 because 0 is the voice of a stopped source.
VoiceId nextVoice = 1;

/// Sources that are playing or paused, in the order they started.
struct Sources {
  std::vector<AudioSource*> started;
};
std::vector<AudioSource*>& Started() {
  return core::ProcessState::Slot<Sources>().started;
}

AudioBackend* Backend() {
  AudioSystem* system = AudioSystem::Current();
  return system != nullptr ? &system->Backend() : nullptr;
}

float Clamp01(float v) {
  return v >= 0 ? std::min(v, 1.0f) : 0.0f;  // NaN reads as 0
}
}  // namespace

AudioSource::~AudioSource() {
  std::erase(Started(), this);
}

void AudioSource::OnCreate() {
  _volume = Clamp01(_volume);
}

void AudioSource::OnEnable() {
  if (_enabledBefore) return;
  // Set even when nothing plays, so a source first enabled without a clip does not start by itself
  // when enabled again.
  _enabledBefore = true;
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

VoiceSettings AudioSource::Settings(float volume) const {
  VoiceSettings s;
  s.volume = volume;
  // The same floor of 0 as in AdvancePlaying(), so the back end is given the rate at which the
  // position is counted.
  s.pitch = std::max(pitch, 0.0f);
  s.loop = loop;
  s.spatialBlend = spatialBlend;
  s.ignoreListenerPause = ignoreListenerPause;
  s.position = Owner().GetTransform().Position();
  s.music = music;
  return s;
}

void AudioSource::Tell(const char* what, const AudioClipPtr& playing, float volume) const {
  // Held in a local because the event only views the text, which must last until Notify() returns.
  const std::string path = Owner().Path();
  AudioEvent e;
  e.what = what;
  e.clip = playing ? std::string_view(playing->name) : std::string_view();
  e.source = path;
  e.volume = volume;
  AudioLog::Notify(e);
}

bool AudioSource::CanPlay(const AudioClipPtr& what, const char* operation) const {
  if (!IsActiveAndEnabled()) {
    core::Log::Warning(std::string("cannot ") + operation + " on the AudioSource of '" +
                       Owner().Path() + "': it is disabled or its object is inactive");
    return false;
  }
  if (!what) {
    core::Log::Warning(std::string("cannot ") + operation + " on the AudioSource of '" +
                       Owner().Path() + "': no clip");
    return false;
  }
  return true;
}

void AudioSource::Play() {
  if (!CanPlay(clip, "Play")) return;
  AudioBackend* backend = Backend();
  // On a restart the source is already listed, so only its old voice is stopped; listing it twice
  // would advance it twice a frame. The hook hears a new "play" with no "stop" before it.
  if (_state != State::Stopped) {
    if (backend != nullptr) backend->StopVoice(_voice);
  } else {
    Started().push_back(this);
  }
  _state = State::Playing;
  _time = 0;
  _playing = clip;
  _voice = nextVoice++;
  if (backend != nullptr) backend->StartVoice(_voice, _playing, Settings(_volume));
  AudioLog::Add({_playing->name, Owner().Path(), core::Time::RealTimeExact(), false, _volume});
  Tell("play", _playing, _volume);
}

void AudioSource::Pause() {
  if (_state != State::Playing) return;
  _state = State::Paused;
  if (AudioBackend* backend = Backend()) backend->PauseVoice(_voice, true);
  Tell("pause", _playing, _volume);
}

void AudioSource::UnPause() {
  if (_state != State::Paused) return;
  _state = State::Playing;
  if (AudioBackend* backend = Backend()) backend->PauseVoice(_voice, false);
  Tell("resume", _playing, _volume);
}

void AudioSource::Stop() {
  if (_state == State::Stopped) return;
  if (AudioBackend* backend = Backend()) backend->StopVoice(_voice);
  End();
}

void AudioSource::End() {
  // Told first, while _playing still names the clip that ended.
  Tell("stop", _playing, _volume);
  _state = State::Stopped;
  _time = 0;
  _playing = nullptr;
  _voice = 0;
  std::erase(Started(), this);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!CanPlay(oneShot, "PlayOneShot")) return;
  // Returns ahead of the log, so a dropped one-shot leaves neither an entry nor an event.
  if (AudioListener::IsPaused() && !ignoreListenerPause) return;
  // The product is clamped, not the scale: volume 0.5 with scale 1.5 gives 0.75, with scale 3 it
  // gives 1.
  float volume = Clamp01(_volume * volumeScale);
  if (AudioBackend* backend = Backend()) backend->PlayOneShot(oneShot, Settings(volume));
  AudioLog::Add({oneShot->name, Owner().Path(), core::Time::RealTimeExact(), true, volume});
  Tell("oneshot", oneShot, volume);
}

void AudioSource::SetVolume(float volume) {
  _volume = Clamp01(volume);
  if (_state == State::Stopped) return;
  if (AudioBackend* backend = Backend()) backend->UpdateVoice(_voice, Settings(_volume));
}

void AudioSource::AdvancePlaying(float realSeconds) {
  const bool listenerPaused = AudioListener::IsPaused();
  AudioBackend* backend = Backend();
  auto& started = Started();
  // Walks by index because End() erases from this same vector, which would invalidate an iterator.
  for (std::size_t i = 0; i < started.size();) {
    AudioSource& s = *started[i];
    if (s._state != State::Playing || (listenerPaused && !s.ignoreListenerPause)) {
      ++i;
      continue;
    }
    s._time += realSeconds * std::max(s.pitch, 0.0f);
    const float length = s._playing->length;
    if (s._time >= length) {
      // The remainder carries the overshoot into the next round: at length 1, a time of 1.25
      // becomes 0.25. A looping clip of length 0 ends instead, as fmod by 0 would give NaN.
      if (s.loop && length > 0) {
        s._time = std::fmod(s._time, length);
      } else {
        if (backend != nullptr) backend->StopVoice(s._voice);
        s.End();  // takes it out of the list: the next source is at i now
        continue;
      }
    }
    ++i;
  }
}

void AudioSource::UpdateVoices(AudioBackend& backend) {
  // Paused voices are sent too. Fields such as pitch and loop have no setter, so changes to them
  // during play reach the back end here.
  for (AudioSource* s : Started()) backend.UpdateVoice(s->_voice, s->Settings(s->_volume));
}

}  // namespace pw::platform::audio

// SilentAudioBackend: the voice table.
#include "platform/audio/SilentAudioBackend.hpp"

#include <string>

#include "platform/core/Log.hpp"

namespace pw::platform::audio {

void SilentAudioBackend::StartVoice(VoiceId voice, const AudioClipPtr& clip,
                                    const VoiceSettings& settings) {
  // Starting an id that is already in the table replaces its clip and settings and clears its
  // pause.
  _voices[voice] = SilentVoice{clip, settings, false};
}

void SilentAudioBackend::PauseVoice(VoiceId voice, bool paused) {
  auto it = _voices.find(voice);
  if (it == _voices.end()) {
    core::Log::Warning("silent audio: no voice " + std::to_string(voice) + " to pause");
    return;
  }
  it->second.paused = paused;
}

void SilentAudioBackend::StopVoice(VoiceId voice) {
  // erase returns how many entries went, so 0 means the id was never started or has already
  // stopped.
  if (_voices.erase(voice) == 0)
    core::Log::Warning("silent audio: no voice " + std::to_string(voice) + " to stop");
}

void SilentAudioBackend::UpdateVoice(VoiceId voice, const VoiceSettings& settings) {
  // Voices started before this back end existed are not here; they are not an error.
  auto it = _voices.find(voice);
  if (it != _voices.end()) it->second.settings = settings;
}

void SilentAudioBackend::PlayOneShot(const AudioClipPtr&, const VoiceSettings&) {
  // A one-shot has no id to pause or stop it by, so it gets no table entry.
  _oneShots++;
}

const SilentVoice* SilentAudioBackend::Voice(VoiceId voice) const {
  auto it = _voices.find(voice);
  // The pointer leads into the table: it survives other voices starting, but not this voice's
  // StopVoice.
  return it == _voices.end() ? nullptr : &it->second;
}

}  // namespace pw::platform::audio

// AudioSystem: advancing sources and keeping the back end in step.
#include "platform/audio/AudioSystem.hpp"

#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SilentAudioBackend.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"

namespace pw::platform::audio {

// Ties the sources and the listener to one back end. A new back end is first given the listener's
// present pause and volumes; later changes come from AudioListener's setters through Current(). In
// each frame BeforeFrame() moves the positions on, and Render() sends the listener's pose and then
// the voices.
AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : _backend(backend ? std::move(backend) : std::make_unique<SilentAudioBackend>()) {
  if (_current != nullptr) core::Log::Warning("a second audio system replaces the first");
  _current = this;
  TellListener();
}

void AudioSystem::TellListener() {
  _backend->SetListenerPaused(AudioListener::IsPaused());
  _backend->SetMasterVolume(AudioListener::Volume());
  _backend->SetBusVolumes(AudioListener::MusicVolume(), AudioListener::EffectsVolume());
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // Voices already started are not started again on the new back end, hence the swap before any
  // source plays.
  _backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
  TellListener();
}

AudioSystem::~AudioSystem() {
  // A later system may have taken this place, and it must stay current when the earlier one goes.
  if (_current == this) _current = nullptr;
}

void AudioSystem::BeforeFrame(core::Scene&) {
  AudioSource::AdvancePlaying(core::Time::RealDeltaTime());
}

void AudioSystem::Render(core::Scene&) {
  if (const AudioListener* listener = AudioListener::Active()) {
    const core::Transform& t = listener->GetTransform();
    _backend->SetListenerPose(t.Position(), t.Rotation());
  }
  AudioSource::UpdateVoices(*_backend);
}

}  // namespace pw::platform::audio

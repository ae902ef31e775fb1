// SilentAudioBackend: the back end of headless runs and tests. It plays nothing and keeps
// what a mixer would: the started voices with their clip, settings and pause, the
// listener's pause, volume and pose, and a count of one-shots. Main thread only.
#pragma once

#include <unordered_map>

#include "platform/audio/AudioBackend.hpp"

namespace pw::platform::audio {

struct SilentVoice {
  AudioClipPtr clip;
  VoiceSettings settings;
  bool paused = false;
};

class SilentAudioBackend final : public AudioBackend {
 public:
  void StartVoice(VoiceId voice, const AudioClipPtr& clip, const VoiceSettings& settings) override;
  void PauseVoice(VoiceId voice, bool paused) override;
  void StopVoice(VoiceId voice) override;
  void UpdateVoice(VoiceId voice, const VoiceSettings& settings) override;
  void PlayOneShot(const AudioClipPtr& clip, const VoiceSettings& settings) override;
  void SetListenerPaused(bool paused) override { _listenerPaused = paused; }
  void SetMasterVolume(float volume) override { _masterVolume = volume; }
  void SetBusVolumes(float music, float effects) override {
    _musicVolume = music;
    _effectsVolume = effects;
  }
  void SetListenerPose(const math::Vec3& position, const math::Quat&) override {
    _listenerPosition = position;
  }

  /// The started voice, or nullptr once it has stopped.
  const SilentVoice* Voice(VoiceId voice) const;
  int VoiceCount() const { return static_cast<int>(_voices.size()); }
  int OneShotCount() const { return _oneShots; }
  bool ListenerPaused() const { return _listenerPaused; }
  float MasterVolume() const { return _masterVolume; }
  float MusicVolume() const { return _musicVolume; }
  float EffectsVolume() const { return _effectsVolume; }
  const math::Vec3& ListenerPosition() const { return _listenerPosition; }

 private:
  std::unordered_map<VoiceId, SilentVoice> _voices;
  int _oneShots = 0;
  bool _listenerPaused = false;
  float _masterVolume = 1;
  float _musicVolume = 1;
  float _effectsVolume = 1;
  math::Vec3 _listenerPosition{0, 0, 0};
};

}  // namespace pw::platform::audio

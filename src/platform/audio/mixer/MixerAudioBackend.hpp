// MixerAudioBackend: the sound of the game's window, on SDL2_mixer. Opening it starts
// making every clip of the clips list with the synthesiser on a worker thread (a clip not
// in the list is made when it first plays). A voice whose clip is still being made starts
// when the worker is done (looked at once a frame, with the listener's pose), keeping
// what it was told meanwhile (a pause, its settings, a stop); a one-shot's start waits
// for the worker.
// Each voice and each one-shot gets a mixer channel of its own, with its volume (0..128:
// the source's volume times the master and its bus volume), its pause, and for a placed
// source (spatialBlend above 0) a pan and a fall with distance from the listener. The
// clip's samples are read at the voice's pitch by a channel effect on the mixer's thread,
// so the engine note can rise with the throttle. The listener's pause holds every channel
// but those that ignore it, and the back end keeps that flag itself: a channel started
// while it is set starts held.
// Main thread only (its channel effects run on the mixer's thread and read only what is
// handed to them before the channel starts, and the pitch as an atomic; the worker reads
// only the clips it was handed, and its samples are read once it is done).
#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioBackend.hpp"
#include "platform/core/Result.hpp"

namespace pw::platform::audio {

class MixerAudioBackend final : public AudioBackend {
 public:
  /// Channels the mixer keeps: voices and one-shots playing at once.
  static constexpr int CHANNELS = 32;
  /// Of full scale, what a clip at full volume plays at: the music, the engine and a
  /// chime at once still stay below the mixer's clipping.
  static constexpr float HEADROOM = 0.7f;
  /// Metres at which a placed sound is heard at full volume; twice as far, half as loud.
  static constexpr float NEAR_DISTANCE = 8;

  /// Opens the sound device (the SDL_AUDIODRIVER's, or the system's) and makes the clips;
  /// the reason as one line when there is no device. SDL's "dummy" driver, which plays
  /// to nowhere, counts as none unless the caller asks for it (the mixer's tests).
  static core::Result<std::unique_ptr<MixerAudioBackend>> Open(bool acceptDummy = false);
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  void StartVoice(VoiceId voice, const AudioClipPtr& clip, const VoiceSettings& settings) override;
  void PauseVoice(VoiceId voice, bool paused) override;
  void StopVoice(VoiceId voice) override;
  void UpdateVoice(VoiceId voice, const VoiceSettings& settings) override;
  void PlayOneShot(const AudioClipPtr& clip, const VoiceSettings& settings) override;
  void SetListenerPaused(bool paused) override;
  void SetMasterVolume(float volume) override;
  void SetBusVolumes(float music, float effects) override;
  void SetListenerPose(const math::Vec3& position, const math::Quat& rotation) override;

  /// The device's rate and channels, as opened.
  int DeviceRate() const;
  int DeviceChannels() const;
  /// Channels holding a voice or a one-shot now.
  int BusyChannels() const;
  /// Whether the worker has made the clips list's clips and they were taken (the log then
  /// says how long they took).
  bool ClipsMade() const;

  struct Impl;

 private:
  explicit MixerAudioBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> _impl;
};

}  // namespace pw::platform::audio

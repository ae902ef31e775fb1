// AudioBackend: what makes the sound. The model (sources, the listener) decides what
// plays, where each clip is (advanced by real frame time) and when it ends; the back end
// is told and follows: SDL_mixer in the windowed game, SilentAudioBackend headless.
// Every call comes from the main thread, from the sources' operations and from the
// AudioSystem's frame hooks; a back end with a mixer thread hands them over itself.
#pragma once

#include <cstdint>

#include "platform/audio/AudioClip.hpp"
#include "platform/math/Types.hpp"

namespace pw::platform::audio {

/// One clip playing on one source, from one Play() to its end. Never 0, never reused.
using VoiceId = std::uint32_t;

struct VoiceSettings {
  /// The source's volume, 0..1, before the listener's.
  float volume = 1;
  /// Playback speed and pitch together (1 = as recorded).
  float pitch = 1;
  bool loop = false;
  /// 0 = plain stereo, 1 = placed at position relative to the listener.
  float spatialBlend = 0;
  /// The voice plays on while the listener is paused (menu clicks).
  bool ignoreListenerPause = false;
  /// World position of the source's object.
  math::Vec3 position{0, 0, 0};
  /// Music: the listener's music volume scales it; the effects volume scales the rest.
  bool music = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// A source's clip starts from its beginning.
  virtual void StartVoice(VoiceId voice, const AudioClipPtr& clip,
                          const VoiceSettings& settings) = 0;
  /// Holds (true) or resumes (false) a started voice where it is.
  virtual void PauseVoice(VoiceId voice, bool paused) = 0;
  /// The voice ends: stopped, its source disabled, or a clip that does not loop reached
  /// its end. It is never mentioned again.
  virtual void StopVoice(VoiceId voice) = 0;
  /// Once a frame for every started voice, after the late per-frame calls.
  virtual void UpdateVoice(VoiceId voice, const VoiceSettings& settings) = 0;
  /// A clip played once over whatever else plays, with no voice to control it.
  virtual void PlayOneShot(const AudioClipPtr& clip, const VoiceSettings& settings) = 0;

  /// The listener's global pause: voices hold, save those that ignore it.
  virtual void SetListenerPaused(bool paused) = 0;
  /// 0..1, applied over every voice.
  virtual void SetMasterVolume(float volume) = 0;
  /// 0..1 each: over the music voices, and over every other voice and one-shot.
  virtual void SetBusVolumes(float music, float effects) = 0;
  /// Where the listener is, once a frame after the late per-frame calls.
  virtual void SetListenerPose(const math::Vec3& position, const math::Quat& rotation) = 0;
};

}  // namespace pw::platform::audio

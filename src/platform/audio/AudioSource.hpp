// AudioSource: plays clips from its object. One clip at a time through Play(), with
// pause, resume, stop and a playback position; any number of one-shots on top.
//   {"type": "AudioSource", "clip": "gameplay_music", "loop": true, "playOnAwake": true,
//    "volume": 0.5}
// The position moves by real time (times the pitch) once a frame, in the audio system's
// BeforeFrame, while playing and neither paused nor held by the listener's pause; a clip
// that does not loop stops at its end, one that loops wraps round. Disabling the source
// stops it. Operations on a disabled source, or with no clip, log one line and do nothing.
// Main thread only.
#pragma once

#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::audio {

class AudioSource : public core::Component {
  PW_COMPONENT(AudioSource)
 public:
  ~AudioSource() override;

  /// What Play() plays; null for none. Changing it while playing changes the next Play().
  AudioClipPtr clip;
  /// Playback speed and pitch together: 1 = as recorded, 2 = twice as fast and an octave
  /// up. Below 0 counts as 0 (held).
  float pitch = 1;
  bool loop = false;
  /// Play() when the component is enabled the first time (at scene load for most).
  bool playOnAwake = false;
  /// 0 = plain stereo, 1 = fully placed in 3D relative to the listener.
  float spatialBlend = 0;
  /// Plays on while the listener is paused (the pause menu's own sounds).
  bool ignoreListenerPause = false;
  /// Music: the listener's music volume scales it, the effects volume everything else.
  bool music = false;

  /// Starts the clip from 0, also when playing or paused.
  void Play();
  /// Holds a playing clip where it is; Play() then starts again from 0, UnPause() resumes.
  void Pause();
  void UnPause();
  /// Ends the clip and sets the position back to 0; nothing when stopped already.
  void Stop();
  /// Started and neither paused nor ended (true while only the listener's pause holds it).
  bool IsPlaying() const { return _state == State::Playing; }
  bool IsPaused() const { return _state == State::Paused; }
  /// Plays a clip once over whatever plays, at this source's volume times volumeScale
  /// (the result clamped to 0..1). It cannot be paused or stopped. While the listener is
  /// paused (sound off) it is dropped, unless the source ignores that pause: a muted game
  /// does not save up its sounds for the moment sound comes back.
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);

  /// Seconds into the clip; 0 when stopped.
  float Time() const { return _time; }
  /// 0..1.
  float Volume() const { return _volume; }
  /// Clamped to 0..1.
  void SetVolume(float volume);
  /// The back end's name for the clip now playing or paused; 0 when stopped.
  VoiceId Voice() const { return _voice; }

  static void Describe(core::TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::_volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
        .Field("music", &AudioSource::music)
        .Method<&AudioSource::Play>("Play")
        .Method<&AudioSource::Pause>("Pause")
        .Method<&AudioSource::UnPause>("UnPause")
        .Method<&AudioSource::Stop>("Stop");
  }

  // --- The audio system's side ------------------------------------------------------------

  /// Moves every playing source on by this many real seconds (BeforeFrame).
  static void AdvancePlaying(float realSeconds);
  /// Tells the back end every started voice's settings (Render).
  static void UpdateVoices(AudioBackend& backend);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  enum class State { Stopped, Playing, Paused };
  VoiceSettings Settings(float volume) const;
  /// Whether an operation may run; logs the line when it may not.
  bool CanPlay(const AudioClipPtr& what, const char* operation) const;
  void End();
  void Tell(const char* what, const AudioClipPtr& clip, float volume) const;

  /// Read from scene files unclamped; kept in 0..1 from OnCreate on.
  float _volume = 1;
  State _state = State::Stopped;
  float _time = 0;
  /// The clip of the current voice (clip may change while it plays).
  AudioClipPtr _playing;
  VoiceId _voice = 0;
  bool _enabledBefore = false;
};

}  // namespace pw::platform::audio

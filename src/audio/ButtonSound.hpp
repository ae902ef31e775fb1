// The click of a button or a toggle, played on the scene's shared sound-effects source
// (the object named audioSourceContainerName, "SoundFX" by default). A button calls
// PlaySound with "arg": true; a toggle's onValueChanged passes its value, and only a
// toggle switched on clicks.
//   {"target": "Canvas/MainMenu/PlayButton", "call": "ButtonSound.PlaySound", "arg": true}
#pragma once

#include <string>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::audio {
class AudioSource;
}
namespace pw::platform::ui {
class Slider;
}

namespace pw::audio {

class ButtonSound : public platform::core::Component {
  PW_COMPONENT(ButtonSound)
 public:
  std::string audioSourceContainerName = "SoundFX";
  platform::audio::AudioClipPtr sound;

  /// Plays the click once on the shared source; nothing when there is none.
  virtual void PlaySound();
  /// Plays it when activated is true (a toggle switched on).
  virtual void PlaySound(bool activated);

  static void Describe(platform::core::TypeBuilder<ButtonSound>& t);

 protected:
  void OnStart() override;

 private:
  platform::core::Ref<platform::audio::AudioSource> _audioSource;
};

/// The sound on/off switch, kept in the preferences as "Mute" (1 muted, else sound on).
/// Muting pauses the listener: every sound holds, and one-shots are dropped. While sound
/// is on, `source` and the sound-off button `turnOff` are shown; while muted, the
/// sound-on button `turnOn`. Both buttons call MuteButton.
class Mute : public platform::core::Component {
  PW_COMPONENT(Mute)
 public:
  static constexpr const char* KEY = "Mute";

  bool isMute = false;
  platform::core::Ref<platform::core::SceneObject> source;
  platform::core::Ref<platform::core::SceneObject> turnOff;
  platform::core::Ref<platform::core::SceneObject> turnOn;

  /// Flips the switch, pauses or resumes the listener, stores the choice.
  void MuteButton();

  static void Describe(platform::core::TypeBuilder<Mute>& t);

 protected:
  /// Reads the stored choice, shows its buttons, and holds the listener to it: a game
  /// that starts muted is silent, as its buttons say.
  void OnStart() override;

 private:
  void Apply();
};

/// Buttons that set the listener's master volume to 0 or 1, storing nothing.
class SoundButton : public platform::core::Component {
  PW_COMPONENT(SoundButton)
 public:
  virtual void TurnOff();
  virtual void TurnOn();

  static void Describe(platform::core::TypeBuilder<SoundButton>& t) {
    t.Method<&SoundButton::TurnOff>("TurnOff").Method<&SoundButton::TurnOn>("TurnOn");
  }
};

/// The player's music and effects volumes, stored as "MusicVolume" and "SfxVolume"
/// (0..1, 0.8 and 1 when not stored), applied to the listener when a scene with this
/// component loads. The settings panel's sliders call SetMusicVolume and SetSfxVolume
/// with their value while they move (heard at once), and Save when the press ends; when
/// the component starts it puts the sliders at the stored volumes, without reporting.
class SoundVolumes : public platform::core::Component {
  PW_COMPONENT(SoundVolumes)
 public:
  static constexpr const char* MUSIC_KEY = "MusicVolume";
  static constexpr const char* SFX_KEY = "SfxVolume";
  static constexpr float DEFAULT_MUSIC = 0.8f;
  static constexpr float DEFAULT_SFX = 1.0f;

  /// The settings panel's sliders (0..1); each may be empty.
  platform::core::Ref<platform::ui::Slider> musicSlider;
  platform::core::Ref<platform::ui::Slider> sfxSlider;

  /// The stored volume, or the default when none is stored; a stored value that is not a
  /// number from 0 to 1 logs one warning naming the key, plays at the default and is
  /// left in the store as it is.
  static float StoredMusicVolume();
  static float StoredSfxVolume();
  /// The stored volumes to the listener.
  static void ApplyStored();

  /// Clamped to 0..1, stored and applied at once.
  void SetMusicVolume(float volume);
  void SetSfxVolume(float volume);
  /// Saves the preferences (a slider let go), so a game killed afterwards keeps them.
  void Save();

  static void Describe(platform::core::TypeBuilder<SoundVolumes>& t);

 protected:
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace pw::audio

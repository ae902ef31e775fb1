// AudioListener: the ears of the game, on the camera's object (where 3D sounds are heard
// from), and the global controls of all sound: a pause that holds every source, and a
// master volume. The pause and the volume are the game's own and outlive scene loads;
// they live in the process state, so each engine starts unpaused at full volume.
// Main thread only.
#pragma once

#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::audio {

class AudioListener : public core::Component {
  PW_COMPONENT(AudioListener)
 public:
  ~AudioListener() override;

  /// While paused no source advances (save those that ignore the listener's pause) and a
  /// source that starts playing starts held; IsPlaying() stays true for them.
  static void SetPaused(bool paused);
  static bool IsPaused();
  /// Clamped to 0..1.
  static void SetVolume(float volume);
  static float Volume();
  /// The music's volume and the effects' (every voice that is not music), 0..1 each,
  /// under the master volume; clamped. The game sets them from the player's preferences.
  static void SetMusicVolume(float volume);
  static float MusicVolume();
  static void SetEffectsVolume(float volume);
  static float EffectsVolume();

  /// The first enabled listener, or nullptr; 3D sounds are placed relative to it.
  static AudioListener* Active();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace pw::platform::audio

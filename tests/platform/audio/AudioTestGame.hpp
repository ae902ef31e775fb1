// A headless game with the silent audio system, a scene with a source on "Speaker", and
// made-up clips, for the audio tests.
#pragma once

#include <memory>

#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioLog.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/SilentAudioBackend.hpp"
#include "support/TestGame.hpp"

namespace pw::test {

inline platform::audio::AudioClipPtr MakeClip(const char* name, float lengthSeconds) {
  auto clip = std::make_shared<platform::audio::AudioClip>();
  clip->name = name;
  clip->length = lengthSeconds;
  return clip;
}

class AudioTestGame {
 public:
  AudioTestGame() {
    game.engine.AddSystem(audio);
    source = &game.NewScene().CreateObject("Speaker").AddComponent<platform::audio::AudioSource>();
    source->clip = tone;
  }
  platform::audio::SilentAudioBackend& Backend() {
    return static_cast<platform::audio::SilentAudioBackend&>(audio.Backend());
  }

  /// Two seconds long.
  platform::audio::AudioClipPtr tone = MakeClip("tone", 2.0f);
  platform::audio::AudioClipPtr blip = MakeClip("blip", 0.1f);
  // The system outlives the engine: the last scene stops its sources on the way out.
  platform::audio::AudioSystem audio;
  TestGame game;
  platform::audio::AudioSource* source = nullptr;
};

}  // namespace pw::test

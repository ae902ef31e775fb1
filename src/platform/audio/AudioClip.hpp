// AudioClip: a named sound, listed in audio/clips.json (see AudioClips). A clip is a
// file under content/audio or a recipe the sound back end synthesises at start-up.
// Components hold clips as AudioClipPtr; scene files name them, or write null for none,
// and a name the list does not hold refuses the scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/FieldCodec.hpp"

namespace pw::platform::audio {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// A generated sound: a wave whose frequency slides from fromHz to toHz over the clip;
/// or, when notes are given, a tune of those steady notes in turn, each noteLength
/// seconds, repeated to the clip's length. For noise the frequencies are the cut-off of
/// its low-pass filter. The sound back end shapes the start and end of each note.
struct SynthRecipe {
  Wave wave = Wave::Sine;
  float fromHz = 440;
  float toHz = 440;
  /// 0..1.
  float volume = 1;
  /// Hz of each note, in order; empty for a slide.
  std::vector<float> notes;
  /// Seconds each note lasts.
  float noteLength = 0.25f;
};

struct AudioClip {
  std::string name;
  /// Seconds.
  float length = 0;
  /// Relative to content/audio; empty for a generated clip.
  std::string file;
  SynthRecipe synth;
};

/// Clips are shared: the list keeps them, and so does every source that holds one.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace pw::platform::audio

namespace pw::platform::core {

template <>
struct FieldCodec<audio::AudioClipPtr> {
  static Result<void> Read(const nlohmann::json& v, audio::AudioClipPtr& out, FieldReader&);
  static void Remap(audio::AudioClipPtr&, const RefRemap&) {}
};

}  // namespace pw::platform::core

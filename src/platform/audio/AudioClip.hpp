// AudioClip: a named sound, listed in audio/clips.json (see AudioClips). A clip is a
// file under content/audio or a recipe the synthesiser (Synth.hpp) turns into samples;
// the sound back end makes them all at start-up.
// Components hold clips as AudioClipPtr; scene files name them, or write null for none,
// and a name the list does not hold refuses the scene.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/FieldCodec.hpp"

namespace pw::platform::audio {

enum class Wave { Sine, Square, Triangle, Saw, Noise, Drums };

/// One step of a song's track: a note to start, the note before held on, or a rest; on a
/// drum track, the drums struck.
struct SongStep {
  enum Kind : std::uint8_t { Rest, Hold, Note };
  Kind kind = Rest;
  /// Hz of the note.
  float hz = 0;
  /// Drum tracks: KICK | SNARE | HAT.
  std::uint8_t drums = 0;
  static constexpr std::uint8_t KICK = 1, SNARE = 2, HAT = 4;
};

/// One instrument of a song: its sound and its part, bar after bar. A track with fewer
/// bars than the song plays them again from its first.
struct SongTrack {
  Wave wave = Wave::Triangle;
  float volume = 0.3f;
  /// Seconds of the attack, of the exponential fall (0: none) and of the fade at the end
  /// of each note.
  float attack = 0.01f;
  float decay = 0;
  float release = 0.05f;
  /// Hz of the track's low-pass filter (0: none); takes the edge off squares and saws.
  float cutoffHz = 0;
  /// Extra partials' strengths (second, third, ...) over a sine.
  std::vector<float> harmonics;
  std::vector<std::vector<SongStep>> bars;
};

/// A tune made of tracks on a grid of steps, one period of a loop: notes that ring past
/// the end sound again at the start, so the loop has no seam.
struct Song {
  float tempo = 120;  // beats a minute
  int beatsPerBar = 4;
  int stepsPerBeat = 2;
  int bars = 16;
  /// Seeds the drums' noise.
  std::uint32_t seed = 1;
  std::vector<SongTrack> tracks;
  float StepSeconds() const { return 60.0f / tempo / static_cast<float>(stepsPerBeat); }
  int StepsPerBar() const { return beatsPerBar * stepsPerBeat; }
  float Length() const { return StepSeconds() * static_cast<float>(StepsPerBar() * bars); }
};

/// A generated sound, one layer of a clip: a wave whose frequency slides from fromHz to
/// toHz over the clip; or, when notes are given, those steady notes in turn, one every
/// noteLength seconds, each sounding for hold seconds (noteLength when 0); or a song. For noise the
/// frequencies are the cut-off of its low-pass filter.
struct SynthRecipe {
  Wave wave = Wave::Sine;
  float fromHz = 440;
  float toHz = 440;
  /// 0..1.
  float volume = 1;
  /// Hz of each note, in order; empty for a slide.
  std::vector<float> notes;
  /// Seconds from one note to the next.
  float noteLength = 0.25f;
  /// Seconds each note sounds; 0: noteLength.
  float hold = 0;
  /// Seconds of the attack, of the exponential fall (0: none) and of the fade at the end.
  float attack = 0.005f;
  float decay = 0;
  float release = 0.02f;
  /// Extra partials' strengths (second, third, ...) over a sine.
  std::vector<float> harmonics;
  /// Set: this layer is a song and the fields above do not count.
  std::optional<Song> song;
};

struct AudioClip {
  std::string name;
  /// Seconds.
  float length = 0;
  /// Relative to content/audio; empty for a generated clip.
  std::string file;
  /// The layers of a generated clip, mixed.
  std::vector<SynthRecipe> synth;
  /// Made to be played looping: the synthesiser wraps what rings past the end round to the
  /// start, so the last sample meets the first.
  bool loop = false;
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

// The synthesiser: a clip's recipe (AudioClip::synth, read from audio/clips.json) turned
// into 16-bit mono samples. A pure function of the recipe and the rate: the same clip
// gives the same samples on every run and every machine (a song's drums come from its
// seed), and it needs no sound device, so the clips can be checked by ear in a test.
// What a looping clip rings past its end is added at its start, and its filters run
// round the loop, so the last sample meets the first. Peaks are kept below full scale.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace pw::platform::audio {

struct Pcm {
  int sampleRate = 0;
  /// Mono, -32767..32767.
  std::vector<std::int16_t> samples;
};

class Synth {
 public:
  /// The rate the game's clips are made at: enough for a chime's sparkle, half the work
  /// of CD quality.
  static constexpr int SAMPLE_RATE = 22050;
  /// The highest peak a clip reaches, of full scale; louder recipes are scaled down to it.
  static constexpr float PEAK = 0.9f;

  /// The samples of a generated clip, length × rate of them (none for a file clip).
  static Pcm Make(const AudioClip& clip, int sampleRate = SAMPLE_RATE);
};

}  // namespace pw::platform::audio

// The synthesiser: oscillators, noise, drums and envelopes, mixed into one buffer.
#include "platform/audio/Synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace pw::platform::audio {

namespace {

// A power of two, so masking an index with SINE_TABLE - 1 wraps it: 4096 & 4095 is 0.
constexpr int SINE_TABLE = 4096;
constexpr double TAU = 6.283185307179586;

const std::array<float, SINE_TABLE>& SineTable() {
  // Built on the first call and shared afterwards; the language makes this initialisation happen
  // once even when two threads arrive together.
  static const std::array<float, SINE_TABLE> table = [] {
    std::array<float, SINE_TABLE> t{};
    for (int i = 0; i < SINE_TABLE; ++i)
      t[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(TAU * i / SINE_TABLE));
    return t;
  }();
  return table;
}

/// A small, seeded noise source (xorshift32), the same on every machine.
class Noise {
 public:
  // Xorshift never leaves a state of zero, so seed 0 is swapped for a non-zero constant.
  explicit Noise(std::uint32_t seed) : _state(seed != 0 ? seed : 0x9E3779B9u) {}
  /// -1..1.
  float Next() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    // Dividing the 32-bit state by 2^31 gives 0..2, and taking 1 off centres it on zero.
    return static_cast<float>(_state) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t _state;
};

/// The one-pole low-pass coefficient for a cut-off.
float LowPassCoefficient(float cutoffHz, int rate) {
  // The share of the gap to the input that the filter closes per sample: 1000 Hz at 22050 gives
  // about 0.25, and a higher cut-off comes closer to 1.
  return 1.0f - std::exp(-static_cast<float>(TAU) * cutoffHz / static_cast<float>(rate));
}

/// Where the samples go: a looping clip wraps round, another cuts at its end.
struct Target {
  std::vector<float>& samples;
  bool loop;
  // With n samples, index n + 5 lands on 5 in a loop and is dropped otherwise. The index must not
  // be negative and the buffer must not be empty, or the modulo would divide by zero.
  void Add(std::int64_t index, float value) const {
    const auto n = static_cast<std::int64_t>(samples.size());
    if (index >= n) {
      if (!loop) return;
      index %= n;
    }
    samples[static_cast<std::size_t>(index)] += value;
  }
};

/// How one sounding note is shaped and coloured.
struct Voice {
  Wave wave = Wave::Sine;
  float volume = 1;
  // Attack, decay and release are in seconds. Decay is the time in which the level falls to 1/e,
  // about 0.37; 0 keeps it steady.
  float attack = 0.005f;
  float decay = 0;
  float release = 0.02f;
  // Borrowed from the recipe or track, which must outlive the rendering. Entry k is the level of
  // the partial at k + 2 times the note's frequency.
  const std::vector<float>* harmonics = nullptr;
};

/// A note of `length` samples at `start`, its pitch sliding from fromHz to toHz (for
/// noise: its filter's cut-off). A note that has fallen below -80 dB ends there.
void RenderNote(const Target& out, std::int64_t start, std::int64_t length, float fromHz,
                float toHz, const Voice& v, int rate, Noise& noise) {
  if (length <= 0 || v.volume <= 0) return;
  constexpr std::size_t MAX_PARTIALS = 8;
  const float* sine = SineTable().data();
  const auto sr = static_cast<double>(rate);
  double hz = fromHz;
  // The pitch is multiplied by this after each sample, so it slides by equal musical intervals:
  // 200 to 800 Hz over two samples doubles each time, 200, 400, then 800.
  const double slide =
      fromHz == toHz ? 1.0 : std::pow(double(toHz) / fromHz, 1.0 / static_cast<double>(length));
  // No attack or release: the note starts and ends at full level (a loop's steady tone).
  const float perAttack =
      v.attack > 0 ? 1.0f / std::max(1.0f, v.attack * static_cast<float>(rate)) : 0;
  // The ramp's rise per sample: 0.02 s at 22050 is 441 samples, so 1/441. The floor of one sample
  // keeps a tiny release from giving a step above 1, and 0 switches the ramp off.
  const float perRelease =
      v.release > 0 ? 1.0f / std::max(1.0f, v.release * static_cast<float>(rate)) : 0;
  const float fall = v.decay > 0 ? std::exp(-1.0f / (v.decay * static_cast<float>(rate))) : 1.0f;
  const bool noisy = v.wave == Wave::Noise || v.wave == Wave::Drums;
  std::array<float, MAX_PARTIALS> partial{};
  std::array<double, MAX_PARTIALS> partialPhase{};
  std::size_t partials = 0;
  if (v.harmonics != nullptr && !noisy) {
    partials = std::min(v.harmonics->size(), MAX_PARTIALS);
    for (std::size_t k = 0; k < partials; ++k) partial[k] = (*v.harmonics)[k];
  }
  double phase = 0;
  float level = v.volume;
  float filtered = 0;
  float coefficient = 1;
  float gain = 1;
  for (std::int64_t i = 0; i < length; ++i) {
    const double step = hz / sr;
    float s = 0;
    switch (v.wave) {
      case Wave::Sine:
        s = sine[static_cast<std::size_t>(phase * SINE_TABLE) & (SINE_TABLE - 1)];
        break;
      case Wave::Square:
        s = phase < 0.5 ? 1.0f : -1.0f;
        break;
      case Wave::Triangle:
        // Rises from -1 at phase 0 to 1 at 0.5 and falls back, crossing zero at 0.25 and 0.75.
        s = phase < 0.5 ? static_cast<float>(4 * phase - 1) : static_cast<float>(3 - 4 * phase);
        break;
      case Wave::Saw:
        s = static_cast<float>(2 * phase - 1);
        break;
      case Wave::Noise:
      case Wave::Drums:
        // White noise through a low-pass at the note's frequency, made up for the loss;
        // the coefficient follows the slide every 32 samples.
        if ((i & 31) == 0) {
          coefficient = LowPassCoefficient(static_cast<float>(hz), rate);
          // The filter leaves a / (2 - a) of white noise's power, so the inverse root restores its
          // loudness: a = 0.25 gives about 2.65. The cap of 4 stops very low cut-offs from being
          // boosted without limit.
          gain = std::min(4.0f, 1.0f / std::sqrt(coefficient / (2.0f - coefficient)));
        }
        filtered += coefficient * (noise.Next() - filtered);
        s = filtered * gain;
        break;
    }
    for (std::size_t k = 0; k < partials; ++k) {
      s += partial[k] *
           sine[static_cast<std::size_t>(partialPhase[k] * SINE_TABLE) & (SINE_TABLE - 1)];
      partialPhase[k] += step * static_cast<double>(k + 2);
      // Keeping only the fraction holds the phase in 0..1, where the table lookup expects it.
      partialPhase[k] -= std::floor(partialPhase[k]);
    }
    float env = level;
    if (perAttack > 0) env *= std::min(1.0f, static_cast<float>(i) * perAttack);
    // Counts down to the note's end, so the last sample still has one ramp step of level. In a
    // note shorter than its two ramps, both factors apply at once.
    if (perRelease > 0) env *= std::min(1.0f, static_cast<float>(length - i) * perRelease);
    out.Add(start + i, s * env);
    level *= fall;
    // Measured against the note's own volume, so a quiet note rings as long as a loud one.
    if (level < 1e-4f * v.volume) break;
    phase += step;
    if (phase >= 1) phase -= std::floor(phase);
    hz *= slide;
  }
}

/// The track's low-pass; round the loop once first, so the filter's state at the start is
/// the one it has at the end.
void LowPass(std::vector<float>& samples, float cutoffHz, int rate, bool loop) {
  const float a = LowPassCoefficient(cutoffHz, rate);
  float y = 0;
  // This pass only settles y and leaves the samples alone; without it the filter would start from
  // 0 and the seam could click.
  if (loop) {
    for (float x : samples) y += a * (x - y);
  }
  for (float& x : samples) {
    y += a * (x - y);
    x = y;
  }
}

std::int64_t Samples(double seconds, int rate) {
  return std::llround(seconds * rate);
}

// Hits have fixed lengths in seconds, whatever the tempo, so they may ring over later steps. The
// drums are separate bits, and several on one step add up.
void StrikeDrums(const Target& out, std::int64_t start, std::uint8_t drums, float volume, int rate,
                 Noise& noise) {
  if ((drums & SongStep::KICK) != 0) {
    RenderNote(out, start, Samples(0.3, rate), 150, 42,
               Voice{Wave::Sine, volume, 0.001f, 0.09f, 0.02f, nullptr}, rate, noise);
  }
  if ((drums & SongStep::SNARE) != 0) {
    RenderNote(out, start, Samples(0.2, rate), 5000, 2500,
               Voice{Wave::Noise, volume * 0.5f, 0.001f, 0.06f, 0.02f, nullptr}, rate, noise);
    RenderNote(out, start, Samples(0.12, rate), 200, 160,
               Voice{Wave::Triangle, volume * 0.35f, 0.001f, 0.05f, 0.02f, nullptr}, rate, noise);
  }
  if ((drums & SongStep::HAT) != 0) {
    RenderNote(out, start, Samples(0.08, rate), 10000, 10000,
               Voice{Wave::Noise, volume * 0.22f, 0.001f, 0.022f, 0.01f, nullptr}, rate, noise);
  }
}

void RenderSong(std::vector<float>& mix, const Song& song, bool loop, int rate) {
  // One noise source serves the whole song, so each hit draws where the last one stopped, and
  // reordering tracks changes how their drums sound.
  Noise noise(song.seed);
  const double stepSamples = static_cast<double>(song.StepSeconds()) * rate;
  const int perBar = song.StepsPerBar();
  const int total = song.bars * perBar;
  std::vector<float> track(mix.size());
  for (const SongTrack& t : song.tracks) {
    // Each track is drawn alone in this reused buffer, so its low-pass cannot touch the tracks
    // already in the mix.
    std::fill(track.begin(), track.end(), 0.0f);
    const Target out{track, loop};
    const Voice voice{t.wave,  t.volume,  t.attack,
                      t.decay, t.release, t.harmonics.empty() ? nullptr : &t.harmonics};
    auto stepAt = [&](int k) -> const SongStep& {
      // A track with fewer bars than the song repeats them: with two bars, song bar 5 plays bar 1,
      // counting from 0. The track needs at least one bar.
      const auto& bar = t.bars[static_cast<std::size_t>(k / perBar) % t.bars.size()];
      return bar[static_cast<std::size_t>(k % perBar)];
    };
    for (int k = 0; k < total; ++k) {
      const SongStep& step = stepAt(k);
      // Hold steps are passed over too, because the note before them has already counted them into
      // its length.
      if (step.kind != SongStep::Note) continue;
      // Rounded from the step number, not summed, so errors don't build up: at 2756.25 samples a
      // step, step 4 starts at 11025, where adding rounded steps would give 11024.
      const std::int64_t start = std::llround(k * stepSamples);
      if (t.wave == Wave::Drums) {
        StrikeDrums(out, start, step.drums, t.volume, rate, noise);
        continue;
      }
      // Held on over the following "-" steps, round to the start in a loop.
      int steps = 1;
      // In 16 steps, a note on 14 with holds on 15, 0 and 1 lasts four steps in a loop and two
      // otherwise. The first test ends the search when one note is held all the way round.
      while (steps < total && (loop || k + steps < total) &&
             stepAt((k + steps) % total).kind == SongStep::Hold) {
        steps++;
      }
      const std::int64_t end = std::llround((k + steps) * stepSamples);
      RenderNote(out, start, end - start, step.hz, step.hz, voice, rate, noise);
    }
    if (t.cutoffHz > 0) LowPass(track, t.cutoffHz, rate, loop);
    for (std::size_t i = 0; i < mix.size(); ++i) mix[i] += track[i];
  }
}

void RenderLayer(std::vector<float>& mix, const SynthRecipe& r, bool loop, int rate, Noise& noise) {
  const Target out{mix, loop};
  Voice voice{r.wave,  r.volume,  r.attack,
              r.decay, r.release, r.harmonics.empty() ? nullptr : &r.harmonics};
  const auto n = static_cast<std::int64_t>(mix.size());
  if (r.notes.empty()) {
    // A looping tone sounds on through the seam, with no fade at either end.
    if (loop) voice.attack = voice.release = 0;
    RenderNote(out, 0, n, r.fromHz, r.toHz, voice, rate, noise);
    return;
  }
  const double step = static_cast<double>(r.noteLength) * rate;
  // Notes start noteLength apart but may sound for longer, so a larger hold makes them overlap.
  const std::int64_t hold = Samples(r.hold > 0 ? r.hold : r.noteLength, rate);
  for (std::size_t k = 0; k < r.notes.size(); ++k) {
    const std::int64_t start = std::llround(static_cast<double>(k) * step);
    if (start >= n) break;
    const float hz = r.notes[k];
    // A loop lets the last note run past the end and wrap; otherwise it is shortened, so its
    // release fades out by the clip's end instead of being cut.
    RenderNote(out, start, loop ? hold : std::min(hold, n - start), hz, hz, voice, rate, noise);
  }
}

}  // namespace

// Adds all layers as floats, then scales once, so layers may exceed full scale together without
// clipping. File clips, empty recipes and bad rates return no samples.
Pcm Synth::Make(const AudioClip& clip, int sampleRate) {
  Pcm pcm;
  pcm.sampleRate = sampleRate;
  if (!clip.file.empty() || clip.synth.empty() || sampleRate <= 0) return pcm;
  std::vector<float> mix(static_cast<std::size_t>(
      std::max<std::int64_t>(1, Samples(static_cast<double>(clip.length), sampleRate))));
  std::uint32_t seed = 1;
  for (const SynthRecipe& layer : clip.synth) {
    if (layer.song) {
      RenderSong(mix, *layer.song, clip.loop, sampleRate);
    } else {
      Noise noise(seed);
      RenderLayer(mix, layer, clip.loop, sampleRate, noise);
    }
    // Counted for songs as well, so a layer's noise depends on its place in the recipe, and two
    // equal noise layers don't simply double each other.
    seed++;
  }
  float peak = 0;
  for (float v : mix) peak = std::max(peak, std::abs(v));
  // A peak of 1.8 halves everything to reach 0.9; a mix already below PEAK keeps its level and is
  // not raised.
  const float scale = (peak > PEAK ? PEAK / peak : 1.0f) * 32767.0f;
  pcm.samples.resize(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i) {
    pcm.samples[i] =
        static_cast<std::int16_t>(std::lrint(std::clamp(mix[i] * scale, -32767.0f, 32767.0f)));
  }
  return pcm;
}

}  // namespace pw::platform::audio

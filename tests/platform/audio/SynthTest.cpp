// The synthesiser on the game's own clips: every recipe is heard (not silent), stays
// below full scale and has the clip's length; a looping clip has no click where it wraps;
// the same recipe gives the same samples; a song's holds, rests and drums shape it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/audio/AudioClips.hpp"
#include "platform/audio/Synth.hpp"
#include "support/ContentFolder.hpp"
#include "support/TestGame.hpp"

using namespace pw::platform::audio;
using pw::test::ContentFolder;
using pw::test::TestGame;

namespace {

int Peak(const Pcm& pcm) {
  int peak = 0;
  for (std::int16_t s : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

/// Root mean square over [from, to) seconds, of full scale.
double Rms(const Pcm& pcm, double from, double to) {
  auto a = static_cast<std::size_t>(from * pcm.sampleRate);
  auto b = std::min(pcm.samples.size(), static_cast<std::size_t>(to * pcm.sampleRate));
  double sum = 0;
  for (std::size_t i = a; i < b; ++i) sum += double(pcm.samples[i]) * pcm.samples[i];
  return b > a ? std::sqrt(sum / double(b - a)) / 32767.0 : 0;
}

/// The largest jump between neighbouring samples inside the buffer.
int LargestStep(const Pcm& pcm) {
  int step = 0;
  for (std::size_t i = 1; i < pcm.samples.size(); ++i)
    step = std::max(step, std::abs(pcm.samples[i] - pcm.samples[i - 1]));
  return step;
}

}  // namespace

TEST(SynthTest, EveryClipOfTheGameIsHeardUnclippedAndAsLongAsItsClip) {
  AudioClips::Clear();
  TestGame game;
  ASSERT_FALSE(AudioClips::All().empty());
  for (const AudioClipPtr& clip : AudioClips::All()) {
    SCOPED_TRACE(clip->name);
    Pcm pcm = Synth::Make(*clip);
    EXPECT_EQ(pcm.sampleRate, Synth::SAMPLE_RATE);
    EXPECT_EQ(pcm.samples.size(),
              std::size_t(std::llround(double(clip->length) * Synth::SAMPLE_RATE)));
    EXPECT_GT(Rms(pcm, 0, clip->length), 0.02) << "heard";
    EXPECT_GT(Peak(pcm), 32767 / 10);
    EXPECT_LE(Peak(pcm), int(Synth::PEAK * 32767) + 1) << "unclipped";
    if (clip->loop) {
      // The wrap is no bigger a jump than the sound makes anyway between two samples.
      const int seam = std::abs(pcm.samples.back() - pcm.samples.front());
      EXPECT_LE(seam, LargestStep(pcm)) << "the loop clicks where it wraps";
    } else {
      // A one-shot fades out: its last few milliseconds are quiet.
      EXPECT_LT(Rms(pcm, clip->length - 0.003, clip->length), 0.05) << "ends in a click";
    }
  }
  const AudioClipPtr menu = AudioClips::Find("menu_music");
  const AudioClipPtr gameplay = AudioClips::Find("gameplay_music");
  ASSERT_TRUE(menu && gameplay);
  EXPECT_GE(menu->length, 30);
  EXPECT_GE(gameplay->length, 30);
  for (const AudioClipPtr& music : {menu, gameplay}) {
    ASSERT_TRUE(music->synth.at(0).song);
    EXPECT_GE(music->synth[0].song->tracks.size(), 3u) << "melody, bass and drums";
    EXPECT_TRUE(music->loop);
  }
  AudioClips::Clear();
}

TEST(SynthTest, TheSameRecipeMakesTheSameSamplesAndTheRateSetsTheCount) {
  AudioClips::Clear();
  TestGame game;
  const AudioClip& crash = *AudioClips::Find("crash");
  EXPECT_EQ(Synth::Make(crash).samples, Synth::Make(crash).samples) << "noise is seeded";
  EXPECT_EQ(Synth::Make(crash, 8000).samples.size(),
            std::size_t(std::llround(double(crash.length) * 8000)));
  AudioClip file;
  file.name = "voice";
  file.length = 1;
  file.file = "voice.ogg";
  EXPECT_TRUE(Synth::Make(file).samples.empty()) << "files are not synthesised";
  AudioClips::Clear();
}

TEST(SynthTest, ASongsStepsHoldRestAndStrikeWhereTheBarsSay) {
  ContentFolder folder;
  // 120 beats a minute, two steps a beat: each step a quarter of a second, one bar 1 s.
  folder.Write(AudioClips::LIST_FILE, R"({"clips": [
    {"name": "held", "loop": true, "synth": {"song": {"tempo": 120, "beatsPerBar": 2,
      "bars": 2, "tracks": [{"wave": "sine", "volume": 0.5, "release": 0.01,
                             "bars": ["A4 - - -", ". . . ."]}]}}},
    {"name": "beat", "synth": {"song": {"tempo": 120, "beatsPerBar": 2, "bars": 1,
      "tracks": [{"wave": "drums", "bars": ["k . . ."]}]}}},
    {"name": "wrap", "loop": true, "synth": {"song": {"tempo": 120, "beatsPerBar": 2,
      "bars": 1, "tracks": [{"wave": "sine", "release": 0.01, "bars": ["- . . A4"]}]}}}]})");
  ASSERT_TRUE(AudioClips::Load(folder.Path()).ok());
  const AudioClip& held = *AudioClips::Find("held");
  EXPECT_FLOAT_EQ(held.length, 2.0f) << "a song's length is its bars";
  Pcm h = Synth::Make(held);
  EXPECT_GT(Rms(h, 0.05, 0.95), 0.2) << "the note holds through the bar";
  EXPECT_LT(Rms(h, 1.05, 2.0), 1e-4) << "the second bar rests";

  Pcm beat = Synth::Make(*AudioClips::Find("beat"));
  EXPECT_GT(Rms(beat, 0, 0.1), 10 * Rms(beat, 0.5, 1.0)) << "the kick falls away";

  // The last step's note is held on by the first step's "-": it rings at the start.
  Pcm wrap = Synth::Make(*AudioClips::Find("wrap"));
  EXPECT_GT(Rms(wrap, 0.02, 0.23), 0.2);
  EXPECT_LT(Rms(wrap, 0.3, 0.7), 1e-4);
  AudioClips::Clear();
}

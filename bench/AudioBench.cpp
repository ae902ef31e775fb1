// Sound: making every clip of the game with the synthesiser, as the window does when it
// opens (goal: under 100 ms in all), and the mixer back end's part of a frame with 16
// voices playing (goal: under 0.1 ms on the game's thread), on SDL's dummy driver.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/audio/AudioClips.hpp"
#include "platform/audio/Synth.hpp"
#include "platform/audio/mixer/MixerAudioBackend.hpp"
#include "platform/core/Log.hpp"

using namespace pw::platform::audio;

namespace {

void BM_MakeEveryClip(benchmark::State& state) {
  if (!AudioClips::Load(PW_BENCH_CONTENT_DIR).ok()) {
    state.SkipWithError("no clips list");
    return;
  }
  std::size_t samples = 0;
  for (auto _ : state) {
    samples = 0;
    for (const AudioClipPtr& clip : AudioClips::All()) samples += Synth::Make(*clip).samples.size();
    benchmark::DoNotOptimize(samples);
  }
  state.counters["clips"] = static_cast<double>(AudioClips::All().size());
  state.counters["seconds_of_sound"] = static_cast<double>(samples) / Synth::SAMPLE_RATE;
  AudioClips::Clear();
}
BENCHMARK(BM_MakeEveryClip)->Unit(benchmark::kMillisecond);

void BM_MixerFrameWithSixteenVoices(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto opened = MixerAudioBackend::Open(true);
  if (!opened.ok()) {
    state.SkipWithError(opened.Error().c_str());
    return;
  }
  MixerAudioBackend& mixer = **opened;
  auto clip = std::make_shared<AudioClip>();
  clip->name = "tone";
  clip->length = 1;
  clip->loop = true;
  SynthRecipe tone;
  tone.fromHz = tone.toHz = 220;
  clip->synth.push_back(tone);
  constexpr int VOICES = 16;
  VoiceSettings settings;
  settings.loop = true;
  settings.volume = 0.5f;
  settings.spatialBlend = 1;
  for (VoiceId v = 1; v <= VOICES; ++v) {
    settings.position = {static_cast<float>(v) * 3.0f, 0, 10};
    mixer.StartVoice(v, clip, settings);
  }
  float t = 0;
  for (auto _ : state) {
    // What the audio system does each frame: the listener's pose, then every voice.
    t += 0.016f;
    mixer.SetListenerPose({t, 0, 0}, {1, 0, 0, 0});
    for (VoiceId v = 1; v <= VOICES; ++v) {
      settings.position = {static_cast<float>(v) * 3.0f, 0, 10 + t};
      settings.pitch = 1 + 0.001f * t;
      mixer.UpdateVoice(v, settings);
    }
  }
  state.counters["busy_channels"] = mixer.BusyChannels();
}
BENCHMARK(BM_MixerFrameWithSixteenVoices)->Unit(benchmark::kMicrosecond);

}  // namespace

// The SDL2_mixer back end: channels, the resampling channel effect and placement.
#include "platform/audio/mixer/MixerAudioBackend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/audio/AudioClips.hpp"
#include "platform/audio/Synth.hpp"
#include "platform/core/Log.hpp"
#include "platform/math/Rotation.hpp"

namespace pw::platform::audio {

namespace {

/// What a channel's effect reads on the mixer's thread. Written by the main thread only
/// while the channel is halted, before its effect is registered; the pitch at any time.
struct ChannelFeed {
  const Pcm* pcm = nullptr;
  bool loop = false;
  int deviceChannels = 2;
  double position = 0;
  /// Clip samples per device frame: the clip's rate over the device's, times the pitch.
  std::atomic<double> step{1};
};

/// The channel effect: the clip at the voice's pitch, over the silent carrier chunk.
void Feed(int /*channel*/, void* stream, int length, void* data) {
  auto& feed = *static_cast<ChannelFeed*>(data);
  auto* out = static_cast<std::int16_t*>(stream);
  const int frames = length / static_cast<int>(sizeof(std::int16_t)) / feed.deviceChannels;
  const std::vector<std::int16_t>& samples = feed.pcm->samples;
  const auto n = static_cast<double>(samples.size());
  const double step = feed.step.load(std::memory_order_relaxed);
  if (step <= 0) {  // held
    std::fill(out, out + frames * feed.deviceChannels, std::int16_t{0});
    return;
  }
  double position = feed.position;
  for (int f = 0; f < frames; ++f) {
    float v = 0;
    if (position < n) {
      const auto i = static_cast<std::size_t>(position);
      const std::size_t next = i + 1 < samples.size() ? i + 1 : (feed.loop ? 0 : i);
      const auto frac = static_cast<float>(position - static_cast<double>(i));
      v = static_cast<float>(samples[i]) +
          (static_cast<float>(samples[next]) - static_cast<float>(samples[i])) * frac;
    }
    const auto sample = static_cast<std::int16_t>(v);
    for (int c = 0; c < feed.deviceChannels; ++c) out[f * feed.deviceChannels + c] = sample;
    position += step;
    if (position >= n && feed.loop && n > 0) position = std::fmod(position, n);
  }
  feed.position = position;
}

struct Channel {
  VoiceId voice = 0;  // 0: a one-shot or free
  bool busy = false;
  bool oneShot = false;
  Uint64 oneShotUntil = 0;
  bool paused = false;
  bool ignoreListenerPause = false;
  VoiceSettings settings;
  int volume = -1;
  int angle = -1;
  int distance = -1;
};

/// A voice whose clip the worker has not made yet: it starts when the clip is there.
struct WaitingVoice {
  VoiceId voice = 0;
  AudioClipPtr clip;
  VoiceSettings settings;
  bool paused = false;
};

}  // namespace

struct MixerAudioBackend::Impl {
  int rate = 0;
  int deviceChannels = 2;
  /// Written by the worker before `made`, read by the main thread after it.
  double clipsMilliseconds = 0;
  /// The clips list's clips, made on a worker thread while the window opens and the first
  /// scene loads. The worker writes `ahead` and then `made`; the main thread reads `ahead`
  /// only once `made` is set (or the worker is joined).
  std::thread maker;
  std::atomic<bool> made{false};
  std::vector<std::pair<AudioClipPtr, Pcm>> ahead;
  /// What the worker makes (main thread's copy, to know a clip is coming).
  std::unordered_set<const AudioClip*> coming;
  std::vector<WaitingVoice> waiting;
  std::vector<Uint8> carrierBytes;
  Mix_Chunk* carrier = nullptr;
  std::array<Channel, CHANNELS> channels{};
  std::array<ChannelFeed, CHANNELS> feeds{};
  std::unordered_map<VoiceId, int> voices;
  /// Keyed by the clip; the clip is kept alive with its samples.
  std::unordered_map<const AudioClip*, std::pair<AudioClipPtr, Pcm>> pcm;
  bool listenerPaused = false;
  float master = 1;
  float music = 1;
  float effects = 1;
  math::Vec3 listenerPosition{0, 0, 0};
  math::Quat listenerRotation{1, 0, 0, 0};
  bool warnedFull = false;

  /// Takes the worker's clips once it is done (with `wait`, waits for it first); the
  /// voices that waited for them start.
  void Collect(bool wait) {
    if (!maker.joinable()) return;
    if (!wait && !made.load(std::memory_order_acquire)) return;
    maker.join();
    for (auto& [clip, samples] : ahead) {
      const AudioClip* key = clip.get();
      pcm.emplace(key, std::make_pair(std::move(clip), std::move(samples)));
    }
    ahead.clear();
    coming.clear();
    char line[64];
    std::snprintf(line, sizeof line, "sound: the clips made in %.1f ms", clipsMilliseconds);
    core::Log::Info(line);
    std::vector<WaitingVoice> starting = std::move(waiting);
    waiting.clear();
    for (WaitingVoice& w : starting) {
      const int index = Start(w.clip, w.settings, false);
      if (index < 0) continue;
      Channel& c = channels[static_cast<std::size_t>(index)];
      c.voice = w.voice;
      voices[w.voice] = index;
      if (w.paused) {
        c.paused = true;
        Mix_Pause(index);
      }
    }
  }

  /// Whether the worker is still making this clip.
  bool Coming(const AudioClipPtr& clip) const {
    return maker.joinable() && coming.count(clip.get()) != 0;
  }

  WaitingVoice* Waiting(VoiceId voice) {
    for (WaitingVoice& w : waiting) {
      if (w.voice == voice) return &w;
    }
    return nullptr;
  }

  const Pcm& PcmOf(const AudioClipPtr& clip) {
    auto it = pcm.find(clip.get());
    if (it == pcm.end() && Coming(clip)) {
      Collect(true);  // the one-shot's start waits for the worker
      it = pcm.find(clip.get());
    }
    if (it == pcm.end()) {
      if (!clip->file.empty())
        core::Log::Info("sound: the clip \"" + clip->name +
                        "\" is a file, and only made clips play; it stays silent");
      it = pcm.emplace(clip.get(), std::make_pair(clip, Synth::Make(*clip))).first;
    }
    return it->second.second;
  }

  int FreeChannel() {
    const Uint64 now = SDL_GetTicks64();
    for (int i = 0; i < CHANNELS; ++i) {
      Channel& c = channels[static_cast<std::size_t>(i)];
      if (c.busy && c.oneShot && (now >= c.oneShotUntil || Mix_Playing(i) == 0)) {
        Mix_HaltChannel(i);
        c = Channel{};
      }
      if (!c.busy) return i;
    }
    if (!warnedFull) {
      core::Log::Info("sound: all " + std::to_string(CHANNELS) +
                      " channels are playing; a sound is left out");
      warnedFull = true;
    }
    return -1;
  }

  int VolumeOf(const VoiceSettings& s) const {
    const float bus = s.music ? music : effects;
    return static_cast<int>(
        std::lround(std::clamp(s.volume * master * bus, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  }

  /// Volume and placement; mixer calls only for what changed.
  void Apply(int index) {
    Channel& c = channels[static_cast<std::size_t>(index)];
    const int volume = VolumeOf(c.settings);
    if (volume != c.volume) {
      Mix_Volume(index, volume);
      c.volume = volume;
    }
    int angle = 0;
    int distance = 0;
    if (c.settings.spatialBlend > 0) {
      const math::Vec3 offset =
          glm::inverse(listenerRotation) * (c.settings.position - listenerPosition);
      const float metres = glm::length(offset);
      const float blend = std::min(c.settings.spatialBlend, 1.0f);
      if (metres > 1e-3f) {
        // 0 ahead, 90 to the right; the mixer pans only on the horizontal.
        const float degrees = std::atan2(offset.x, offset.z) * 57.29578f;
        angle = static_cast<int>(std::lround(degrees * blend + 360.0f)) % 360;
      }
      const float gain = NEAR_DISTANCE / std::max(metres, NEAR_DISTANCE);
      distance = static_cast<int>(std::lround((1.0f - gain) * 255.0f * blend));
    }
    if (angle != c.angle || distance != c.distance) {
      Mix_SetPosition(index, static_cast<Sint16>(angle), static_cast<Uint8>(distance));
      c.angle = angle;
      c.distance = distance;
    }
  }

  /// Starts a channel on the clip; -1 when there is none free.
  int Start(const AudioClipPtr& clip, const VoiceSettings& settings, bool oneShot) {
    // The samples first: waiting for the worker may start the voices that waited, and
    // they take channels.
    const Pcm& samples = PcmOf(clip);
    if (samples.samples.empty()) return -1;
    const int index = FreeChannel();
    if (index < 0) return -1;
    Channel& c = channels[static_cast<std::size_t>(index)];
    c = Channel{};
    c.busy = true;
    c.oneShot = oneShot;
    c.settings = settings;
    c.ignoreListenerPause = settings.ignoreListenerPause;
    ChannelFeed& feed = feeds[static_cast<std::size_t>(index)];
    feed.pcm = &samples;
    feed.loop = settings.loop;
    feed.deviceChannels = deviceChannels;
    feed.position = 0;
    feed.step.store(StepOf(samples, settings.pitch));
    // Silent until placed and set: the carrier is silence anyway.
    Mix_Volume(index, 0);
    c.volume = 0;
    if (oneShot) {
      const double seconds = clip->length / std::max(settings.pitch, 0.01f);
      c.oneShotUntil = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000.0) + 50;
      Mix_PlayChannelTimed(index, carrier, -1, static_cast<int>(seconds * 1000.0) + 50);
    } else {
      Mix_PlayChannel(index, carrier, -1);
    }
    if (listenerPaused && !c.ignoreListenerPause) Mix_Pause(index);
    Mix_RegisterEffect(index, &Feed, nullptr, &feed);
    Apply(index);
    return index;
  }

  double StepOf(const Pcm& samples, float pitch) const {
    return static_cast<double>(samples.sampleRate) / rate * std::max(pitch, 0.0f);
  }

  void ApplyAll() {
    for (int i = 0; i < CHANNELS; ++i) {
      if (channels[static_cast<std::size_t>(i)].busy) Apply(i);
    }
  }
};

core::Result<std::unique_ptr<MixerAudioBackend>> MixerAudioBackend::Open(bool acceptDummy) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return core::Fail(std::string("no sound device: ") + SDL_GetError());
  const char* driver = SDL_GetCurrentAudioDriver();
  if (!acceptDummy && driver != nullptr && std::string_view(driver) == "dummy") {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return core::Fail("no sound device: the sound driver is SDL's \"dummy\"");
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    std::string why = std::string("no sound device: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return core::Fail(why);
  }
  auto impl = std::make_unique<Impl>();
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&impl->rate, &format, &channels);
  if (format != AUDIO_S16SYS || channels < 1 || impl->rate <= 0) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return core::Fail("the sound device opened in a format the game does not mix");
  }
  impl->deviceChannels = channels;
  Mix_AllocateChannels(CHANNELS);
  // The carrier: a short loop of silence each channel plays while its effect writes the
  // clip over it.
  impl->carrierBytes.assign(static_cast<std::size_t>(1024 * channels) * sizeof(std::int16_t), 0);
  impl->carrier =
      Mix_QuickLoad_RAW(impl->carrierBytes.data(), static_cast<Uint32>(impl->carrierBytes.size()));
  // The clips are made on a worker thread, so the window shows the scene without waiting
  // for them; a voice whose clip is not made yet starts when it is (the menu music a
  // moment late), a one-shot waits for it.
  std::vector<AudioClipPtr> clips;
  for (const AudioClipPtr& clip : AudioClips::All()) {
    if (clip->file.empty() && impl->coming.insert(clip.get()).second) clips.push_back(clip);
  }
  if (!clips.empty()) {
    Impl* shared = impl.get();
    impl->maker = std::thread([shared, clips = std::move(clips)] {
      const auto started = std::chrono::steady_clock::now();
      std::vector<std::pair<AudioClipPtr, Pcm>> made;
      made.reserve(clips.size());
      for (const AudioClipPtr& clip : clips) made.emplace_back(clip, Synth::Make(*clip));
      shared->ahead = std::move(made);
      shared->clipsMilliseconds =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
              .count();
      shared->made.store(true, std::memory_order_release);
    });
  }
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(std::move(impl)));
}

MixerAudioBackend::MixerAudioBackend(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

MixerAudioBackend::~MixerAudioBackend() {
  if (_impl->maker.joinable()) _impl->maker.join();
  Mix_HaltChannel(-1);
  Mix_FreeChunk(_impl->carrier);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::StartVoice(VoiceId voice, const AudioClipPtr& clip,
                                   const VoiceSettings& settings) {
  _impl->Collect(false);
  if (_impl->Coming(clip)) {
    _impl->waiting.push_back({voice, clip, settings, false});
    return;
  }
  const int index = _impl->Start(clip, settings, false);
  if (index < 0) return;
  _impl->channels[static_cast<std::size_t>(index)].voice = voice;
  _impl->voices[voice] = index;
}

void MixerAudioBackend::PauseVoice(VoiceId voice, bool paused) {
  if (WaitingVoice* w = _impl->Waiting(voice)) {
    w->paused = paused;
    return;
  }
  auto it = _impl->voices.find(voice);
  if (it == _impl->voices.end()) return;
  Channel& c = _impl->channels[static_cast<std::size_t>(it->second)];
  c.paused = paused;
  if (paused) {
    Mix_Pause(it->second);
  } else if (!_impl->listenerPaused || c.ignoreListenerPause) {
    Mix_Resume(it->second);
  }
}

void MixerAudioBackend::StopVoice(VoiceId voice) {
  auto& waiting = _impl->waiting;
  waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                               [voice](const WaitingVoice& w) { return w.voice == voice; }),
                waiting.end());
  auto it = _impl->voices.find(voice);
  if (it == _impl->voices.end()) return;
  Mix_HaltChannel(it->second);  // takes the channel's effects off too
  _impl->channels[static_cast<std::size_t>(it->second)] = Channel{};
  _impl->voices.erase(it);
}

void MixerAudioBackend::UpdateVoice(VoiceId voice, const VoiceSettings& settings) {
  if (WaitingVoice* w = _impl->Waiting(voice)) {
    w->settings = settings;
    return;
  }
  auto it = _impl->voices.find(voice);
  if (it == _impl->voices.end()) return;
  const auto index = static_cast<std::size_t>(it->second);
  Channel& c = _impl->channels[index];
  if (settings.pitch != c.settings.pitch) {
    ChannelFeed& feed = _impl->feeds[index];
    feed.step.store(_impl->StepOf(*feed.pcm, settings.pitch), std::memory_order_relaxed);
  }
  c.settings = settings;
  _impl->Apply(it->second);
}

void MixerAudioBackend::PlayOneShot(const AudioClipPtr& clip, const VoiceSettings& settings) {
  VoiceSettings once = settings;
  once.loop = false;
  _impl->Start(clip, once, true);
}

void MixerAudioBackend::SetListenerPaused(bool paused) {
  _impl->listenerPaused = paused;
  for (int i = 0; i < CHANNELS; ++i) {
    const Channel& c = _impl->channels[static_cast<std::size_t>(i)];
    if (!c.busy || c.ignoreListenerPause) continue;
    if (paused) {
      Mix_Pause(i);
    } else if (!c.paused) {
      Mix_Resume(i);
    }
  }
}

void MixerAudioBackend::SetMasterVolume(float volume) {
  _impl->master = volume;
  _impl->ApplyAll();
}

void MixerAudioBackend::SetBusVolumes(float music, float effects) {
  _impl->music = music;
  _impl->effects = effects;
  _impl->ApplyAll();
}

void MixerAudioBackend::SetListenerPose(const math::Vec3& position, const math::Quat& rotation) {
  _impl->Collect(false);  // once a frame: the voices that waited start as the clips are made
  _impl->listenerPosition = position;
  _impl->listenerRotation = rotation;
}

int MixerAudioBackend::DeviceRate() const {
  return _impl->rate;
}

int MixerAudioBackend::DeviceChannels() const {
  return _impl->deviceChannels;
}

int MixerAudioBackend::BusyChannels() const {
  int n = 0;
  for (const Channel& c : _impl->channels) n += c.busy ? 1 : 0;
  return n;
}

bool MixerAudioBackend::ClipsMade() const {
  return !_impl->maker.joinable();
}

}  // namespace pw::platform::audio

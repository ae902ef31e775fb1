// Clicks, the sound switch and the volumes.
#include "audio/ButtonSound.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/prefs/PreferencesStore.hpp"
#include "platform/ui/Slider.hpp"

namespace pw::audio {

using platform::audio::AudioListener;
using platform::audio::AudioSource;
using platform::prefs::PreferencesStore;
using platform::ui::Slider;
using namespace platform::core;

// Turns calls from buttons, toggles and sliders into one-shot clicks and listener settings, and
// keeps the mute choice and the two volumes in the preferences. Mute pauses the listener,
// SoundButton sets its master volume and SoundVolumes its music and effects volumes, so each works
// on a different setting of the same shared listener. Stored values are applied as the components
// are created or started; later changes go to both the store and the listener.
PW_DEFINE_COMPONENT(ButtonSound)
PW_DEFINE_COMPONENT(Mute)
PW_DEFINE_COMPONENT(SoundButton)
PW_DEFINE_COMPONENT(SoundVolumes)

// --- ButtonSound ----------------------------------------------------------------------------

void ButtonSound::Describe(TypeBuilder<ButtonSound>& t) {
  // PlaySound is overloaded, so the cast picks the bool version as the one scenes can call by
  // name.
  t.Field("audioSourceContainerName", &ButtonSound::audioSourceContainerName)
      .Field("sound", &ButtonSound::sound)
      .Method<static_cast<void (ButtonSound::*)(bool)>(&ButtonSound::PlaySound)>("PlaySound");
}

void ButtonSound::OnStart() {
  // Looked up by name once, at start; without such an object the reference stays empty and clicks
  // are silent.
  if (SceneObject* container = GetScene().Find(audioSourceContainerName)) {
    _audioSource = container->GetComponent<AudioSource>();
  }
}

void ButtonSound::PlaySound() {
  AudioSource* source = _audioSource.Get();
  if (source != nullptr && sound) source->PlayOneShot(sound);
}

void ButtonSound::PlaySound(bool activated) {
  if (activated) PlaySound();
}

// --- Mute -----------------------------------------------------------------------------------

void Mute::Describe(TypeBuilder<Mute>& t) {
  t.Field("isMute", &Mute::isMute)
      .Field("source", &Mute::source)
      .Field("turnOff", &Mute::turnOff)
      .Field("turnOn", &Mute::turnOn)
      .Method<&Mute::MuteButton>("MuteButton");
}

void Mute::OnStart() {
  isMute = PreferencesStore::Current().GetInt(KEY, 0) == 1;
  AudioListener::SetPaused(isMute);
  Apply();
}

void Mute::MuteButton() {
  isMute = !isMute;
  AudioListener::SetPaused(isMute);
  PreferencesStore& store = PreferencesStore::Current();
  store.SetInt(KEY, isMute ? 1 : 0);
  // Read back so that the field and the buttons shown follow what the store holds.
  isMute = store.GetInt(KEY, 0) == 1;
  Apply();
}

void Mute::Apply() {
  if (SceneObject* o = source.Get()) o->SetActive(!isMute);
  if (SceneObject* o = turnOff.Get()) o->SetActive(!isMute);
  if (SceneObject* o = turnOn.Get()) o->SetActive(isMute);
}

// --- SoundButton ----------------------------------------------------------------------------

void SoundButton::TurnOff() {
  AudioListener::SetVolume(0);
}

void SoundButton::TurnOn() {
  AudioListener::SetVolume(1);
}

// --- SoundVolumes ---------------------------------------------------------------------------

namespace {

float Stored(const char* key, float fallback) {
  const PreferencesStore& store = PreferencesStore::Current();
  if (!store.HasKey(key)) return fallback;
  std::string text = store.GetString(key, "");
  // With neither form readable the -1 becomes the text, which the range check below turns down.
  if (text.empty()) text = std::to_string(store.GetInt(key, -1));  // a whole number kept
  float value = -1;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  // The end check refuses trailing characters, as in "0.5x". The range test is negated so that a
  // parsed NaN, which fails every comparison, is refused too.
  if (error != std::errc() || at != end || !(value >= 0 && value <= 1)) {
    char line[160];
    // A long stored text is cut to fit the buffer.
    std::snprintf(line, sizeof line,
                  "preferences: \"%s\" holds \"%s\", not a volume from 0 to 1; "
                  "playing at %.1f",
                  key, text.c_str(), static_cast<double>(fallback));
    Log::Warning(line);
    return fallback;
  }
  return value;
}

void Store(const char* key, float volume) {
  char text[16];
  // Three significant digits: 0.12345 is stored as "0.123", while the listener keeps the unrounded
  // value until the volumes are next loaded.
  std::snprintf(text, sizeof text, "%.3g", static_cast<double>(volume));
  PreferencesStore::Current().SetString(key, text);
}

// Keeps what is stored inside the range Stored accepts: 1.7 becomes 1 and -0.2 becomes 0.
float Clamp01(float v) {
  return v >= 0 ? std::min(v, 1.0f) : 0.0f;  // NaN reads as 0
}

}  // namespace

float SoundVolumes::StoredMusicVolume() {
  return Stored(MUSIC_KEY, DEFAULT_MUSIC);
}

float SoundVolumes::StoredSfxVolume() {
  return Stored(SFX_KEY, DEFAULT_SFX);
}

void SoundVolumes::ApplyStored() {
  AudioListener::SetMusicVolume(StoredMusicVolume());
  AudioListener::SetEffectsVolume(StoredSfxVolume());
}

void SoundVolumes::Describe(TypeBuilder<SoundVolumes>& t) {
  t.Field("musicSlider", &SoundVolumes::musicSlider)
      .Field("sfxSlider", &SoundVolumes::sfxSlider)
      .Method<&SoundVolumes::SetMusicVolume>("SetMusicVolume")
      .Method<&SoundVolumes::SetSfxVolume>("SetSfxVolume")
      .Method<&SoundVolumes::Save>("Save");
}

void SoundVolumes::OnCreate() {
  ApplyStored();
}

void SoundVolumes::OnStart() {
  // A notifying set could reach SetMusicVolume and write the default over a missing or unreadable
  // stored value.
  if (Slider* slider = musicSlider.Get()) slider->SetValueWithoutNotify(StoredMusicVolume());
  if (Slider* slider = sfxSlider.Get()) slider->SetValueWithoutNotify(StoredSfxVolume());
}

void SoundVolumes::Save() {
  // The setters run repeatedly while a slider moves, so saving is left to this separate call.
  PreferencesStore::Current().Save();
}

void SoundVolumes::SetMusicVolume(float volume) {
  volume = Clamp01(volume);
  Store(MUSIC_KEY, volume);
  AudioListener::SetMusicVolume(volume);
}

void SoundVolumes::SetSfxVolume(float volume) {
  volume = Clamp01(volume);
  Store(SFX_KEY, volume);
  AudioListener::SetEffectsVolume(volume);
}

}  // namespace pw::audio

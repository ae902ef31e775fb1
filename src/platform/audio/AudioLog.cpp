// AudioLog: the list of plays.
#include "platform/audio/AudioLog.hpp"

#include <algorithm>

#include "platform/core/ProcessState.hpp"

namespace pw::platform::audio {

namespace {
struct Plays {
  std::vector<AudioPlay> entries;
};
std::vector<AudioPlay>& GetEntries() {
  return core::ProcessState::Slot<Plays>().entries;
}
}  // namespace

const std::vector<AudioPlay>& AudioLog::Entries() {
  return GetEntries();
}

int AudioLog::Count(std::string_view clip) {
  const auto& e = GetEntries();
  return static_cast<int>(
      std::count_if(e.begin(), e.end(), [&](const AudioPlay& p) { return p.clip == clip; }));
}

void AudioLog::Clear() {
  GetEntries().clear();
}

void AudioLog::Add(AudioPlay play) {
  auto& e = GetEntries();
  if (e.size() >= MAX_ENTRIES) {
    // Drop the oldest quarter at once, so a long run does not move the list on every play.
    e.erase(e.begin(), e.begin() + static_cast<std::ptrdiff_t>(MAX_ENTRIES / 4));
  }
  e.push_back(std::move(play));
}

namespace {
AudioLog::Hook hook = nullptr;
}

void AudioLog::SetHook(Hook h) {
  hook = h;
}

void AudioLog::Notify(const AudioEvent& event) {
  if (hook != nullptr) hook(event);
}

}  // namespace pw::platform::audio

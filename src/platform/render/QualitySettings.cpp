// QualitySettings: the current preset and its listener.
#include "platform/render/QualitySettings.hpp"

#include <array>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/core/ProcessState.hpp"

namespace pw::platform::render {

namespace {
// Keeps the preset, the two effect switches and the listener in one State taken from the process
// state, which all the accessors share. A valid new level is stored and then passed to the
// listener; the effect switches are stored without telling it, so they take effect only when read.
// The names below are looked up by level, so their order must match the indices, with LOW at 6 and
// HIGH at 7.
constexpr std::array<std::string_view, QualitySettings::LEVEL_COUNT> LEVEL_NAMES = {
    "fastest", "fast", "simple", "good", "beautiful", "fantastic", "low", "high"};

struct State {
  int level = QualitySettings::DEFAULT_LEVEL;
  bool bloomAllowed = true;
  bool filmGrainAllowed = true;
  std::function<void(int)> listener;
};
State& GetState() {
  return core::ProcessState::Slot<State>();
}
}  // namespace

int QualitySettings::QualityLevel() {
  return GetState().level;
}

void QualitySettings::SetQualityLevel(int index) {
  if (index < 0 || index >= LEVEL_COUNT) {
    core::Log::Warning("quality level " + std::to_string(index) + " is not in 0.." +
                       std::to_string(LEVEL_COUNT - 1));
    return;
  }
  State& s = GetState();
  if (s.level == index) return;
  s.level = index;
  // Called after the level is stored, so a listener that reads QualityLevel() gets the new value.
  if (s.listener) s.listener(index);
}

std::string_view QualitySettings::LevelName(int index) {
  if (index < 0 || index >= LEVEL_COUNT) return {};
  return LEVEL_NAMES[static_cast<std::size_t>(index)];
}

bool QualitySettings::ShadowMaps(int index) {
  // The levels are not in order of richness: LOW (6) comes after "good", "beautiful" and
  // "fantastic" (3 to 5), so a plain "at least 3" test would wrongly give it shadows.
  return index == HIGH || index == 3 || index == 4 || index == 5;
}

bool QualitySettings::BloomAllowed() {
  return GetState().bloomAllowed;
}

void QualitySettings::SetBloomAllowed(bool allowed) {
  GetState().bloomAllowed = allowed;
}

bool QualitySettings::FilmGrainAllowed() {
  return GetState().filmGrainAllowed;
}

void QualitySettings::SetFilmGrainAllowed(bool allowed) {
  GetState().filmGrainAllowed = allowed;
}

void QualitySettings::SetListener(std::function<void(int)> listener) {
  GetState().listener = std::move(listener);
}

}  // namespace pw::platform::render

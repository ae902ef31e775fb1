// The rounds of saves the crash writer makes, and how the crash test checks that a loaded
// store holds exactly one complete round. Each round changes the size of the file (a long
// trail of varying length) and the set of keys, so a torn or mixed file cannot pass.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/prefs/PreferencesStore.hpp"

namespace pw::platform::prefs::test {

inline constexpr int STORM_EXTRA_KEYS = 40;

inline std::string StormTrail(int round) {
  const auto length = static_cast<std::size_t>((static_cast<std::int64_t>(round) * 7919) % 24000);
  std::string trail(length, ' ');
  for (std::size_t i = 0; i < length; ++i) {
    trail[i] = static_cast<char>('a' + (static_cast<std::size_t>(round) + i) % 26);
  }
  return trail;
}

inline int StormChecksum(int round, std::string_view trail) {
  std::uint32_t hash = 2166136261U ^ static_cast<std::uint32_t>(round);
  for (char c : trail) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
  return static_cast<int>(hash & 0x7FFFFFFFU);
}

inline std::string StormExtraKey(int index) {
  return "Extra-" + std::to_string(index);
}

inline void FillStormRound(PreferencesStore& store, int round) {
  const std::string trail = StormTrail(round);
  store.SetInt("Round", round);
  store.SetString("Trail", trail);
  store.SetInt("Checksum", StormChecksum(round, trail));
  const int extras = round % STORM_EXTRA_KEYS;
  for (int i = 0; i < STORM_EXTRA_KEYS; ++i) {
    if (i < extras) {
      store.SetInt(StormExtraKey(i), round);
    } else {
      store.DeleteKey(StormExtraKey(i));
    }
  }
}

/// Empty when the store holds one complete round, else what is off.
inline std::string StormRoundProblem(const PreferencesStore& store) {
  if (!store.HasKey("Round")) return "no round";
  const int round = store.GetInt("Round", -1);
  const std::string trail = store.GetString("Trail", "<missing>");
  if (trail != StormTrail(round))
    return "the trail does not belong to round " + std::to_string(round);
  if (store.GetInt("Checksum", -1) != StormChecksum(round, trail)) return "bad checksum";
  for (int i = 0; i < STORM_EXTRA_KEYS; ++i) {
    const bool expected = i < round % STORM_EXTRA_KEYS;
    if (store.HasKey(StormExtraKey(i)) != expected ||
        (expected && store.GetInt(StormExtraKey(i)) != round)) {
      return StormExtraKey(i) + " does not belong to round " + std::to_string(round);
    }
  }
  return {};
}

}  // namespace pw::platform::prefs::test

// AudioLog: every clip started, by a source's Play() or PlayOneShot(), whatever the back
// end; tests and the events stream ask it what was heard. Keeps the latest MAX_ENTRIES
// plays. Kept in the process state: each engine starts with none. Main thread only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pw::platform::audio {

struct AudioPlay {
  std::string clip;
  /// Path of the source's scene object ("Aeroplane/Engine").
  std::string source;
  /// Real seconds since start-up.
  double realTime = 0;
  bool oneShot = false;
  /// The source's volume (times the one-shot's scale), 0..1, before the listener's.
  float volume = 1;
};

class AudioLog {
 public:
  static constexpr std::size_t MAX_ENTRIES = 4096;

  /// Oldest first.
  static const std::vector<AudioPlay>& Entries();
  /// Plays of this clip still in the log.
  static int Count(std::string_view clip);
  static void Clear();

  /// The sources' side.
  static void Add(AudioPlay play);
};

}  // namespace pw::platform::audio

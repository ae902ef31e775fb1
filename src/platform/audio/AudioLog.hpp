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

/// What the --events stream hears: a source's voice starting ("play"), pausing ("pause"),
/// resuming ("resume") or ending ("stop": stopped, disabled or run to its end), a
/// "oneshot", or the "listener" whose pause or volumes changed.
struct AudioEvent {
  const char* what = "";
  std::string_view clip;
  std::string_view source;
  /// The source's volume for a voice or one-shot; the master volume for the listener.
  float volume = 1;
  // The listener's.
  bool paused = false;
  float music = 1;
  float effects = 1;
};

class AudioLog {
 public:
  using Hook = void (*)(const AudioEvent&);
  static constexpr std::size_t MAX_ENTRIES = 4096;

  /// Oldest first.
  static const std::vector<AudioPlay>& Entries();
  /// Plays of this clip still in the log.
  static int Count(std::string_view clip);
  static void Clear();

  /// The sources' side.
  static void Add(AudioPlay play);

  /// One hook for the process (the --events stream), or nullptr; cleared by who set it.
  static void SetHook(Hook hook);
  /// Tells the hook, if there is one.
  static void Notify(const AudioEvent& event);
};

}  // namespace pw::platform::audio

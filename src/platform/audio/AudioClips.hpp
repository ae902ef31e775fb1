// AudioClips: every clip the game has, read from audio/clips.json under the content
// folder:
//   {"clips": [{"name": "pickup", "length": 0.6,
//               "synth": {"wave": "sine", "from": 880, "to": 1320, "volume": 0.6}},
//              {"name": "engine", "length": 1, "loop": true,
//               "synth": [{"wave": "saw", "from": 90}, {"wave": "noise", "from": 500}]},
//              {"name": "menu_music", "loop": true, "synth": {"song": {"tempo": 96,
//               "bars": 12, "tracks": [{"wave": "triangle", "bars": ["E5 - G5 - ..."]}]}}},
//              {"name": "voice", "length": 2.5, "file": "voice.ogg"}]}
// Waves: sine, square, triangle, saw, noise (drums in a song). Frequencies in Hz,
// lengths in seconds; the envelope keys and the song's format are in the README
// ("Sound") and AudioClip.hpp. A song sets its clip's length.
// The list follows the running engine's content folder: it is read on the first look-up
// and again when the engine's content folder changes. A bad list logs one line and
// leaves no clips, so scenes naming any clip are refused. Main thread only.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Result.hpp"

namespace pw::platform::audio {

class AudioClips {
 public:
  /// The list's place under the content folder.
  static constexpr const char* LIST_FILE = "audio/clips.json";

  /// Replaces the list with the one in this content folder; the error line when the
  /// file is missing or bad, and then no clip is known. A look-up reads the running
  /// engine's list once and logs that line.
  static core::Result<void> Load(const std::filesystem::path& contentDir);
  /// The clip of this name, or nullptr.
  static AudioClipPtr Find(std::string_view name);
  static const std::vector<AudioClipPtr>& All();
  /// Forgets the list (it is read again on the next look-up). Clips held elsewhere stay.
  static void Clear();
};

}  // namespace pw::platform::audio

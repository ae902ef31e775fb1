// What the lower folders know of the level's music (the pause, the level-complete fade):
// a component that pauses and resumes the tracks and has a gameplay track. The music
// component (audio/MusicController) is one; folders below audio find it by this type.
#pragma once

#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::audio {
class AudioSource;
}

namespace pw::events {

class MusicPlayer : public platform::core::Component {
 public:
  /// The game pauses: the playing tracks hold where they are.
  virtual void Pause() = 0;
  /// The game resumes: the held tracks go on.
  virtual void UnPause() = 0;
  /// The gameplay track's source, or nullptr.
  virtual platform::audio::AudioSource* GameplaySource() const = 0;
};

}  // namespace pw::events

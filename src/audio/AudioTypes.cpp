// Registering this folder's component types.
#include "audio/AudioTypes.hpp"

#include "audio/ButtonSound.hpp"
#include "audio/MusicController.hpp"
#include "audio/SfxController.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::audio {

namespace {
using Types = platform::core::TypeList<MusicController, SfxController, ButtonSound, Mute,
                                       SoundButton, SoundVolumes>;
}

// Registration and removal hand the registry the same type list, so a component type added to that
// list is covered by both calls and cannot be registered without also being taken out again.
void RegisterAudioTypes(platform::core::TypeRegistry& registry) {
  registry.Add(Types{});
}

void UnregisterAudioTypes(platform::core::TypeRegistry& registry) {
  registry.Remove(Types{});
}

}  // namespace pw::audio

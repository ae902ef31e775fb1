// Registering this folder's component types.
#include "platform/audio/AudioTypes.hpp"

#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::audio {

namespace {
using Types = core::TypeList<AudioListener, AudioSource>;
}

// Works from the same Types list as UnregisterAudioTypes, so a component added to that one alias
// is both registered here and removed there.
void RegisterAudioTypes(core::TypeRegistry& registry) {
  registry.Add(Types{});
}

void UnregisterAudioTypes(core::TypeRegistry& registry) {
  registry.Remove(Types{});
}

}  // namespace pw::platform::audio

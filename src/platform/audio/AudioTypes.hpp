// The component types of audio sources and the listener, for scenes to name.
#pragma once

namespace pw::platform::core {
class TypeRegistry;
}

namespace pw::platform::audio {

/// Adds this folder's component types to the registry; the runner calls it at start-up,
/// after the folders below this one.
void RegisterAudioTypes(core::TypeRegistry& registry);
/// Takes them out again, in the reverse order of the layers.
void UnregisterAudioTypes(core::TypeRegistry& registry);

}  // namespace pw::platform::audio

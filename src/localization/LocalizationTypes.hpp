// The component types of the languages and the translated labels, for scenes to name.
#pragma once

namespace pw::platform::core {
class TypeRegistry;
}

namespace pw::localization {

/// Adds this folder's component types to the registry; the runner calls it at start-up,
/// after the folders below this one.
void RegisterLocalizationTypes(platform::core::TypeRegistry& registry);
/// Takes them out again, in the reverse order of the layers.
void UnregisterLocalizationTypes(platform::core::TypeRegistry& registry);

}  // namespace pw::localization

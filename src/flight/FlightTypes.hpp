// The component types of the aeroplane: flight model, pilot input, crashes and cosmetics, for
// scenes to name.
#pragma once

namespace pw::platform::core {
class TypeRegistry;
}

namespace pw::flight {

/// Adds this folder's component types to the registry; the runner calls it at start-up,
/// after the folders below this one.
void RegisterFlightTypes(platform::core::TypeRegistry& registry);
/// Takes them out again, in the reverse order of the layers.
void UnregisterFlightTypes(platform::core::TypeRegistry& registry);

}  // namespace pw::flight

// The component types of the menus and the HUD, for scenes to name.
#pragma once

namespace pw::platform::core {
class TypeRegistry;
}

namespace pw::ui {

/// Adds this folder's component types to the registry; the runner calls it at start-up,
/// after the folders below this one.
void RegisterUiTypes(platform::core::TypeRegistry& registry);
/// Takes them out again, in the reverse order of the layers.
void UnregisterUiTypes(platform::core::TypeRegistry& registry);

}  // namespace pw::ui

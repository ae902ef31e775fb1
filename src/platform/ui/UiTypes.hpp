// The component types of the canvas: canvases, rects, groups, images, texts, buttons, toggles,
// sliders, for scenes to name.
#pragma once

namespace pw::platform::core {
class TypeRegistry;
}

namespace pw::platform::ui {

/// Adds this folder's component types to the registry; the runner calls it at start-up,
/// after the folders below this one.
void RegisterUiTypes(core::TypeRegistry& registry);
/// Takes them out again, in the reverse order of the layers.
void UnregisterUiTypes(core::TypeRegistry& registry);

}  // namespace pw::platform::ui

// The component types of cameras, lights, mesh and trail renderers, post-effects, the terrain
// palette, for scenes to name.
#pragma once

namespace pw::platform::core {
class TypeRegistry;
}

namespace pw::platform::render {

/// Adds this folder's component types to the registry; the runner calls it at start-up,
/// after the folders below this one.
void RegisterRenderTypes(core::TypeRegistry& registry);
/// Takes them out again, in the reverse order of the layers.
void UnregisterRenderTypes(core::TypeRegistry& registry);

}  // namespace pw::platform::render

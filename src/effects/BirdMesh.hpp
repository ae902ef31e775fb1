// The bird of the flocks, added to the mesh library as "bird" (EffectsTypes.hpp).
#pragma once

#include "platform/render/MeshData.hpp"

namespace pw::effects {

/// About 1.1 m across the wings, nose towards +z; two-sided.
platform::render::MeshData BuildBird();

}  // namespace pw::effects

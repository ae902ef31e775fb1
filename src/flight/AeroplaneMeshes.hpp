// The aeroplane's meshes, in metres of the aeroplane prefab: the fuselage 0.8 x 0.8 x 4
// about the origin, nose towards +z; the propeller 1.7 across in its xz plane, spinning
// about its y axis. Added to the mesh library as "aeroplane_body", "propeller" and
// "propeller_blur" (FlightTypes.hpp).
#pragma once

#include "platform/render/MeshData.hpp"

namespace pw::flight {

platform::render::MeshData BuildAeroplaneBody();
platform::render::MeshData BuildPropeller();
/// A two-sided disc in the xz plane as wide as the propeller, for the blur textures.
platform::render::MeshData BuildPropellerBlur();

}  // namespace pw::flight

// The platform's unit primitives, built on the CPU: box, sphere, cylinder and cone span
// -0.5..0.5 and are centred; plane and quad are 1 x 1. The game's own meshes (the
// aeroplane, the runway, scenery, birds) are built by the game folders that use them and
// added to the MeshLibrary beside these.
#pragma once

#include "platform/render/MeshData.hpp"

namespace pw::platform::render {

MeshData BuildBox();
MeshData BuildSphere();
/// A torus lying in the xz plane (its axis along y), 1.2 across: fits round a sphere of
/// diameter 0.8 (the pickup's body).
MeshData BuildRing();
MeshData BuildCylinder();
MeshData BuildCone();
/// Lies in the xz plane, facing up.
MeshData BuildPlane();
/// Stands in the xy plane, facing -z (towards a camera looking along +z); two-sided.
MeshData BuildQuad();

}  // namespace pw::platform::render

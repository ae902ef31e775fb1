// The procedural meshes that MeshRenderer names (MeshRef's list), built on the CPU.
// Primitives are unit-sized and centred (box, sphere, cylinder and cone span -0.5..0.5;
// plane and quad are 1 x 1). Scenery (tree, rock, tower, arch) is unit-sized with its
// origin at the base, to be scaled by its object. The aeroplane's parts and the runway
// are built to the aeroplane prefab's and the runway collider's metres. "terrain" is not
// here: it is built per scene from the object's heightfield (TerrainMesh.hpp).
#pragma once

#include <string_view>

#include "platform/render/gl/MeshData.hpp"

namespace pw::platform::render::gl {

/// The mesh of that name; empty for "terrain" and for names MeshRef does not know.
MeshData BuildMesh(std::string_view name);

// Primitives.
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

// The aeroplane (metres of the prefab: the fuselage 0.8 x 0.8 x 4 about the origin, nose
// towards +z; the propeller 1.7 across in its xz plane, spinning about its y axis).
MeshData BuildAeroplaneBody();
MeshData BuildPropeller();
/// A two-sided disc in the xz plane as wide as the propeller, for the blur textures.
MeshData BuildPropellerBlur();
/// 24 x 200 metres along z, its top 0.05 above the origin, with painted markings.
MeshData BuildRunway();
/// About 1.1 m across the wings, nose towards +z; two-sided.
MeshData BuildBird();

// Scenery (unit-sized, origin at the base).
MeshData BuildTree();
MeshData BuildRock();
MeshData BuildArch();
MeshData BuildTower();

}  // namespace pw::platform::render::gl

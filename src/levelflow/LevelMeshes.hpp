// The level's meshes, added to the mesh library as "runway", "tree", "rock", "arch" and
// "tower" (LevelflowTypes.hpp).
#pragma once

#include "platform/render/MeshData.hpp"

namespace pw::levelflow {

/// 24 x 200 metres along z (the runway collider's size), its top 0.05 above the origin,
/// with painted markings.
platform::render::MeshData BuildRunway();
// Scenery: unit-sized, the origin at the base, scaled by its object.
platform::render::MeshData BuildTree();
platform::render::MeshData BuildRock();
platform::render::MeshData BuildArch();
platform::render::MeshData BuildTower();

}  // namespace pw::levelflow

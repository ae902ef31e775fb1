// Registering this folder's component types and meshes.
#include "platform/render/RenderTypes.hpp"

#include "platform/core/TypeRegistry.hpp"
#include "platform/render/BloomEffect.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ColorCorrectionEffect.hpp"
#include "platform/render/Lighting.hpp"
#include "platform/render/MeshLibrary.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/NoiseAndScratchesEffect.hpp"
#include "platform/render/PrimitiveMeshes.hpp"
#include "platform/render/TerrainPalette.hpp"
#include "platform/render/TerrainSurface.hpp"
#include "platform/render/TrailRenderer.hpp"
#include "platform/render/WaterSurface.hpp"

namespace pw::platform::render {

namespace {
using Types = core::TypeList<BloomEffect, Camera, ColorCorrectionEffect, Lighting, MeshRenderer,
                             NoiseAndScratchesEffect, TerrainPalette, TerrainSurface, TrailRenderer,
                             WaterSurface>;

// The primitives, then the terrain, which the renderer builds per scene (no builder).
constexpr MeshLibrary::Named MESHES[] = {
    {"box", BuildBox},   {"sphere", BuildSphere},
    {"ring", BuildRing}, {"cylinder", BuildCylinder},
    {"cone", BuildCone}, {"plane", BuildPlane},
    {"quad", BuildQuad}, {MeshLibrary::TERRAIN, nullptr},
};
}  // namespace

// Registering and unregistering both work from the one Types list, so a component type added to
// that list is covered in both directions.
void RegisterRenderTypes(core::TypeRegistry& registry) {
  registry.Add(Types{});
}

void UnregisterRenderTypes(core::TypeRegistry& registry) {
  registry.Remove(Types{});
}

void RegisterRenderMeshes(MeshLibrary& library) {
  // MESHES goes in as a list, "box" first and "terrain" last, and Names() gives them back in that
  // order. The library keeps the first mesh of a name, so running this before other folders add
  // theirs secures these names for the platform.
  library.Add(MESHES);
}

void UnregisterRenderMeshes(MeshLibrary& library) {
  // Works by name from the end of the list, "terrain" first and "box" last; names that are already
  // gone are passed over.
  library.Remove(MESHES);
}

}  // namespace pw::platform::render

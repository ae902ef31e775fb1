// Registering this folder's component types.
#include "platform/render/RenderTypes.hpp"

#include "platform/core/TypeRegistry.hpp"
#include "platform/render/BloomEffect.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ColorCorrectionEffect.hpp"
#include "platform/render/Lighting.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/NoiseAndScratchesEffect.hpp"
#include "platform/render/TerrainPalette.hpp"
#include "platform/render/TrailRenderer.hpp"

namespace pw::platform::render {

namespace {
using Types = core::TypeList<BloomEffect, Camera, ColorCorrectionEffect, Lighting, MeshRenderer,
                             NoiseAndScratchesEffect, TerrainPalette, TrailRenderer>;
}

void RegisterRenderTypes(core::TypeRegistry& registry) {
  registry.Add(Types{});
}

void UnregisterRenderTypes(core::TypeRegistry& registry) {
  registry.Remove(Types{});
}

}  // namespace pw::platform::render

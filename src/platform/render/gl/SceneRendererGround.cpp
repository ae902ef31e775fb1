// The scene pass's ground: building a terrain's chunks from its object's surface once
// per scene (again when the grid or its colours change), and drawing the chunks the view
// sees at the detail their distance calls for.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/TerrainPalette.hpp"
#include "platform/render/TerrainSurface.hpp"
#include "platform/render/gl/SceneRenderer.hpp"
#include "platform/render/gl/detail/FrameLight.hpp"

namespace pw::platform::render::gl {

namespace {

std::uint64_t HashBytes(std::uint64_t h, const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

/// What the palette makes of the ground, to see a change.
std::uint64_t PaletteHash(const TerrainPalette* p) {
  std::uint64_t h = 1469598103934665603ull;
  if (p == nullptr) return h;
  float values[] = {p->rockColor.x, p->rockColor.y, p->rockColor.z, p->sandColor.x,
                    p->sandColor.y, p->sandColor.z, p->snowColor.x, p->snowColor.y,
                    p->snowColor.z, p->sandLevel,   p->snowLevel,   p->rockSlope};
  return HashBytes(h, values, sizeof(values));
}

/// A few of the grid's heights, hashed: a new scene's ground may reuse the old one's
/// memory, so the addresses alone cannot tell them apart.
std::uint64_t SampleHash(const std::vector<float>& heights) {
  std::uint64_t h = 1469598103934665603ull;
  const std::size_t step = heights.size() / 61 + 1;
  for (std::size_t i = 0; i < heights.size(); i += step)
    h = HashBytes(h, &heights[i], sizeof(float));
  return h;
}

math::Vec3 Rgb(const math::Vec4& c) {
  return {c.x, c.y, c.z};
}

/// Distance from a point to a box (0 inside).
float DistanceToBox(const math::Vec3& p, const math::Vec3& lo, const math::Vec3& hi) {
  math::Vec3 d = glm::max(glm::max(lo - p, p - hi), math::Vec3(0));
  return glm::length(d);
}

}  // namespace

void SceneRenderer::SceneUnloaded() {
  _terrains.clear();
  _scene = nullptr;
}

SceneRenderer::Terrain* SceneRenderer::TerrainFor(const MeshRenderer& renderer) {
  const core::SceneObject& owner = renderer.Owner();
  const auto* surface = owner.GetComponent<TerrainSurface>();
  const auto* palette = owner.GetComponent<TerrainPalette>();
  auto found = std::find_if(_terrains.begin(), _terrains.end(),
                            [&](const auto& t) { return t->renderer == &renderer; });
  if (surface == nullptr) {
    if (found == _terrains.end()) {
      core::Log::Warning("object \"" + owner.Name() +
                         "\": a \"terrain\" mesh needs a TerrainSurface on the same "
                         "object; nothing is drawn");
      auto t = std::make_unique<Terrain>();
      t->renderer = &renderer;
      _terrains.push_back(std::move(t));
      return nullptr;
    }
    return nullptr;
  }
  const math::Vec4 color = renderer.material.color;
  const std::uint64_t paletteHash = PaletteHash(palette) ^ SampleHash(surface->heights);
  if (found != _terrains.end()) {
    Terrain& t = **found;
    if (t.surface == surface && t.heights == surface->heights.data() &&
        t.heightCount == surface->heights.size() && t.columns == surface->columns &&
        t.rows == surface->rows && t.size == surface->size && t.color == color &&
        t.paletteHash == paletteHash)
      return t.chunks.empty() ? nullptr : &t;
    _terrains.erase(found);
  }

  auto t = std::make_unique<Terrain>();
  t->renderer = &renderer;
  t->surface = surface;
  t->heights = surface->heights.data();
  t->heightCount = surface->heights.size();
  t->columns = surface->columns;
  t->rows = surface->rows;
  t->size = surface->size;
  t->color = color;
  t->paletteHash = paletteHash;

  TerrainGrid grid;
  grid.columns = surface->columns;
  grid.rows = surface->rows;
  grid.heights = surface->heights.data();
  grid.heightCount = surface->heights.size();
  grid.size = surface->size;
  grid.baseHeight = renderer.GetTransform().Position().y;
  TerrainColors colors;
  colors.grass = Rgb(color);
  // Without a palette the rock takes a little of the ground's own hue (red canyon walls,
  // grey-green hills).
  colors.rock = glm::mix(colors.rock, colors.grass * 0.8f, 0.35f);
  if (palette != nullptr) {
    colors.rock = Rgb(palette->rockColor);
    colors.sand = Rgb(palette->sandColor);
    colors.snow = Rgb(palette->snowColor);
    colors.sandLevel = palette->sandLevel;
    colors.snowLevel = palette->snowLevel;
    colors.rockSlope = palette->rockSlope;
  }
  TerrainMesh mesh = BuildTerrain(grid, colors);
  if (mesh.Empty()) {
    core::Log::Warning("object \"" + owner.Name() + "\": its TerrainSurface's grid (" +
                       std::to_string(grid.columns) + " x " + std::to_string(grid.rows) + ", " +
                       std::to_string(grid.heightCount) +
                       " heights) is not a grid of at least 2 x 2; no ground is drawn");
  } else {
    t->mesh.Upload(mesh.mesh);
    t->chunks = std::move(mesh.chunks);
  }
  _terrains.push_back(std::move(t));
  return _terrains.back()->chunks.empty() ? nullptr : _terrains.back().get();
}

void SceneRenderer::DrawTerrainAt(const MeshRenderer& renderer, std::size_t instance,
                                  const FrameLight& light) {
  Terrain* terrain = TerrainFor(renderer);
  if (terrain == nullptr) return;
  math::Mat4 model;
  std::memcpy(&model[0][0], _instances[instance].model, sizeof(_instances[instance].model));
  glEnable(GL_CULL_FACE);
  glBindTexture(
      GL_TEXTURE_2D,
      _textures[static_cast<std::size_t>(TextureIndex(renderer.material.mainTexture.name))].id);
  terrain->mesh.Bind(_instanceBuffer, instance);

  // The chunks in view, nearest first: what a near hill hides is then never shaded (the
  // depth test runs before the shading). A chunk wholly past the fine grain's fade and
  // outside the sun's shadow square is drawn without either (its pixels come out the
  // same: both are nothing there), after the near ones.
  const math::Mat4 toSun = light.lightView * model;
  _chunkDraws.clear();
  for (const TerrainChunk& chunk : terrain->chunks) {
    math::Vec3 lo, hi;
    TransformBounds(model, chunk.boundsMin, chunk.boundsMax, lo, hi);
    const float distance = DistanceToBox(light.cameraPos, lo, hi);
    if (distance > light.drawDistance || !light.frustum.Sees(lo, hi)) continue;
    const auto l =
        static_cast<std::size_t>(TerrainLodAt(distance, light.baseLod, light.lodDistance));
    bool far = cheapFarGround && distance >= light.detailFade;
    if (far && light.shadows) {
      math::Vec3 sunLo, sunHi;
      TransformBounds(toSun, chunk.boundsMin, chunk.boundsMax, sunLo, sunHi);
      const math::Vec2 middle = light.shadowMiddle;
      const float h = light.shadowHalf;
      far = sunHi.x < middle.x - h || sunLo.x > middle.x + h || sunHi.y < middle.y - h ||
            sunLo.y > middle.y + h;
    }
    _chunkDraws.push_back({distance, chunk.firstIndex[l], chunk.indexCount[l], far});
    if (far) _stats.farChunks++;
    _stats.instances++;
    _stats.triangles += static_cast<int>(chunk.indexCount[l] / 3);
  }
  std::sort(_chunkDraws.begin(), _chunkDraws.end(),
            [](const ChunkDraw& a, const ChunkDraw& b) { return a.distance < b.distance; });
  UseGroundProgram(GROUND, light);
  DrawChunks(false);
  UseGroundProgram(GROUND_FAR, light);
  DrawChunks(true);
}

void SceneRenderer::DrawChunks(bool far) {
  // Neighbours that are next to each other in the index buffer too (one detail level, one
  // row) go as one range.
  _drawCounts.clear();
  _drawOffsets.clear();
  std::uint32_t runEnd = 0;
  for (const ChunkDraw& d : _chunkDraws) {
    if (d.far != far) continue;
    if (!_drawCounts.empty() && runEnd == d.first) {
      _drawCounts.back() += static_cast<GLsizei>(d.count);
    } else {
      _drawCounts.push_back(static_cast<GLsizei>(d.count));
      _drawOffsets.push_back(reinterpret_cast<const void*>(d.first * sizeof(std::uint32_t)));
    }
    runEnd = d.first + d.count;
  }
  if (_drawCounts.empty()) return;
  if (_multiDraw) {
    // One call, the ranges drawn in the order given.
    glMultiDrawElements(GL_TRIANGLES, _drawCounts.data(), GL_UNSIGNED_INT, _drawOffsets.data(),
                        static_cast<GLsizei>(_drawCounts.size()));
    _stats.drawCalls++;
    return;
  }
  for (std::size_t i = 0; i < _drawCounts.size(); ++i) {
    glDrawElementsInstanced(GL_TRIANGLES, _drawCounts[i], GL_UNSIGNED_INT, _drawOffsets[i], 1);
    _stats.drawCalls++;
  }
}

}  // namespace pw::platform::render::gl

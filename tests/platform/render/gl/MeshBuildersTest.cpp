// The procedural meshes on the CPU (no GL): every mesh of the library (the platform's and
// the game folders', as the program registers them) is built, sound
// (indices in range, unit normals, fronts facing along the normals so culling keeps
// them) and of the size its prefab expects; the ground follows its heightfield, paints
// by height and slope, and its coarser levels cost less.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/render/MeshLibrary.hpp"
#include "platform/render/gl/TerrainMesh.hpp"

namespace pw::platform::render::gl {
namespace {

using math::Vec3;

struct Box {
  Vec3 lo, hi;
};

MeshData BuildMesh(std::string_view name) {
  return MeshLibrary::Instance().Build(name);
}

Box Extent(const MeshData& m) {
  Box b{m.vertices[0].position, m.vertices[0].position};
  for (const MeshVertex& v : m.vertices) {
    b.lo = glm::min(b.lo, v.position);
    b.hi = glm::max(b.hi, v.position);
  }
  return b;
}

/// Checks the indices, normals and values; and unless `facingChecked` is false (the
/// ground, whose skirts hang straight down under sloping normals), each triangle's front.
void ExpectSound(const MeshData& m, const std::string& name, bool facingChecked = true) {
  ASSERT_FALSE(m.vertices.empty()) << name;
  ASSERT_FALSE(m.indices.empty()) << name;
  EXPECT_EQ(m.indices.size() % 3, 0u) << name;
  for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size()) << name;
  for (const MeshVertex& v : m.vertices) {
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(std::isfinite(v.position[k])) << name;
    ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f) << name;
    ASSERT_TRUE(std::isfinite(v.uv.x) && std::isfinite(v.uv.y)) << name;
  }
  if (m.doubleSided || !facingChecked) return;
  // Counter-clockwise on screen seen from the front: in the game's left-handed frame the
  // cross product points against the normals. One wrong triangle is a hole in the mesh.
  int wrong = 0;
  for (std::size_t t = 0; t < m.indices.size(); t += 3) {
    const MeshVertex& a = m.vertices[m.indices[t]];
    const MeshVertex& b = m.vertices[m.indices[t + 1]];
    const MeshVertex& c = m.vertices[m.indices[t + 2]];
    Vec3 cross = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(cross, a.normal + b.normal + c.normal) > 1e-7f) ++wrong;
  }
  EXPECT_EQ(wrong, 0) << name << ": triangles facing away from their normals";
}

TEST(ProceduralMeshes, EveryNamedMeshIsBuiltSoundAndToItsSize) {
  // Extents (lo, hi) each mesh must have, to a tolerance: what the prefabs and scenes
  // assume when they scale and place it.
  struct Expect {
    Vec3 lo, hi;
    float tolerance;
  };
  const std::map<std::string, Expect> sizes = {
      {"box", {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1e-4f}},
      {"sphere", {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0.01f}},
      {"cylinder", {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0.02f}},
      {"cone", {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0.02f}},
      {"plane", {{-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, 1e-4f}},
      {"quad", {{-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, 1e-4f}},
      {"ring", {{-0.6f, -0.04f, -0.6f}, {0.6f, 0.04f, 0.6f}, 0.02f}},
      // Unit scenery standing on its origin.
      {"tree", {{-0.36f, 0, -0.36f}, {0.36f, 1, 0.36f}, 0.05f}},
      {"tower", {{-0.45f, 0, -0.45f}, {0.45f, 1, 0.45f}, 0.05f}},
      {"arch", {{-0.53f, 0, -0.52f}, {0.53f, 1.03f, 0.52f}, 0.02f}},
      {"rock", {{-0.55f, -0.2f, -0.55f}, {0.55f, 0.8f, 0.55f}, 0.12f}},
      // The aeroplane prefab's metres: a 4 m fuselage on wheels, a 1.7 m propeller.
      {"aeroplane_body", {{-1.0f, -0.8f, -2.0f}, {1.0f, 0.66f, 2.05f}, 0.06f}},
      {"propeller", {{-0.85f, -0.06f, -0.15f}, {0.85f, 0.22f, 0.15f}, 0.03f}},
      {"propeller_blur", {{-0.85f, 0, -0.85f}, {0.85f, 0.01f, 0.85f}, 0.02f}},
      // The runway's collider is 24 x 0.1 x 200 about its object.
      {"runway", {{-12, -0.6f, -100}, {12, 0.05f, 100}, 1e-3f}},
      {"bird", {{-0.56f, -0.05f, -0.3f}, {0.56f, 0.1f, 0.26f}, 0.02f}},
  };
  const std::vector<std::string> names = MeshLibrary::Instance().Names();
  EXPECT_EQ(names.size(), sizes.size() + 1) << "every mesh and the terrain";
  for (const std::string& name : names) {
    if (name == MeshLibrary::TERRAIN) {
      EXPECT_TRUE(BuildMesh(name).indices.empty()) << "the ground is built per scene";
      continue;
    }
    MeshData m = BuildMesh(name);
    ExpectSound(m, name);
    auto it = sizes.find(name);
    ASSERT_NE(it, sizes.end()) << name << " has no expected size here";
    Box b = Extent(m);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(b.lo[k], it->second.lo[k], it->second.tolerance) << name << " axis " << k;
      EXPECT_NEAR(b.hi[k], it->second.hi[k], it->second.tolerance) << name << " axis " << k;
    }
    // Low-poly: a level places about a hundred trees and rocks.
    EXPECT_LT(m.TriangleCount(), 1500u) << name;
  }
  EXPECT_TRUE(BuildMesh("teapot").indices.empty());
  EXPECT_FALSE(MeshLibrary::Instance().Has("teapot"));
}

TEST(ProceduralMeshes, CardsAreTwoSidedAndSolidsAreNot) {
  for (const char* name : {"quad", "propeller_blur", "bird"})
    EXPECT_TRUE(BuildMesh(name).doubleSided) << name;
  for (const char* name : {"box", "sphere", "tree", "aeroplane_body", "runway"})
    EXPECT_FALSE(BuildMesh(name).doubleSided) << name;
}

TEST(ProceduralMeshes, TheRunwayIsPaintedDarkWithLightMarkings) {
  MeshData m = BuildMesh("runway");
  // Square metres of the top painted dark and light.
  float dark = 0, light = 0;
  for (std::size_t t = 0; t < m.indices.size(); t += 3) {
    const MeshVertex& a = m.vertices[m.indices[t]];
    if (a.normal.y < 0.9f) continue;
    float area = glm::length(glm::cross(m.vertices[m.indices[t + 1]].position - a.position,
                                        m.vertices[m.indices[t + 2]].position - a.position)) *
                 0.5f;
    (a.color[0] < 60 ? dark : light) += area;
  }
  EXPECT_NEAR(dark + light, 24.0f * 200.0f, 1.0f) << "the whole top, nothing twice";
  EXPECT_GT(dark, light * 5) << "asphalt";
  EXPECT_GT(light, 200) << "centre dashes, side lines and threshold bars";
}

/// A 33 x 33 grid over 320 m: flat ground at 0 on the left half, a steep ridge on the
/// right rising to 100 m.
struct Hills {
  int columns = 33, rows = 33;
  std::vector<float> heights;
  Hills() {
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        float x = static_cast<float>(c) / static_cast<float>(columns - 1);
        heights.push_back(x < 0.5f ? 0.0f : std::min(1.0f, (x - 0.5f) * 4.0f));
      }
    }
  }
  TerrainGrid Grid() const {
    TerrainGrid g;
    g.columns = columns;
    g.rows = rows;
    g.heights = heights.data();
    g.heightCount = heights.size();
    g.size = {320, 100, 320};
    g.baseHeight = 10;
    return g;
  }
};

TEST(TerrainMesh, FollowsTheGridAndPaintsByHeightAndSlope) {
  Hills hills;
  TerrainColors colors;
  colors.grass = {0.2f, 0.6f, 0.2f};
  colors.sandLevel = 12;  // world height: the flat half (at 10) is beach
  colors.snowLevel = 90;  // the ridge's top (at 110) is snow
  TerrainMesh t = BuildTerrain(hills.Grid(), colors, 16);
  ASSERT_FALSE(t.Empty());
  EXPECT_EQ(t.chunks.size(), 4u);
  ExpectSound(t.mesh, "terrain", false);
  // The top faces up (front counter-clockwise seen from above); skirts are vertical.
  for (std::size_t i = 0; i < t.mesh.indices.size(); i += 3) {
    const Vec3& a = t.mesh.vertices[t.mesh.indices[i]].position;
    Vec3 cross = glm::cross(t.mesh.vertices[t.mesh.indices[i + 1]].position - a,
                            t.mesh.vertices[t.mesh.indices[i + 2]].position - a);
    if (std::fabs(cross.y) > 1e-3f) {
      ASSERT_LT(cross.y, 0) << "triangle " << i / 3;
    }
  }

  bool sawCorner = false, sawFar = false;
  int sand = 0, rock = 0, snow = 0;
  for (const MeshVertex& v : t.mesh.vertices) {
    if (v.position == Vec3{0, 0, 0}) sawCorner = true;
    if (glm::distance(v.position, Vec3{320, 100, 320}) < 1e-3f) sawFar = true;
    const auto* c = v.color;
    if (v.position.x < 100 && c[0] > 150 && c[2] < c[0]) ++sand;
    if (v.position.x > 170 && v.position.x < 230 && v.position.y > 20 && c[1] < 110) ++rock;
    if (v.position.x > 260 && c[0] > 200 && c[2] > 200) ++snow;
  }
  EXPECT_TRUE(sawCorner && sawFar) << "grid points at 0 and at size";
  EXPECT_GT(sand, 0) << "below sandLevel";
  EXPECT_GT(rock, 0) << "on the steep ridge";
  EXPECT_GT(snow, 0) << "above snowLevel";
  for (const TerrainChunk& c : t.chunks) {
    EXPECT_LE(c.boundsMin.y, 0.0f);
    EXPECT_GE(c.boundsMax.y, 0.0f);
  }
}

TEST(TerrainMesh, CoarserLevelsCostAboutAQuarterEach) {
  Hills hills;
  TerrainMesh t = BuildTerrain(hills.Grid(), TerrainColors{}, 16);
  const std::size_t fine = t.TriangleCount(0), middle = t.TriangleCount(1),
                    coarse = t.TriangleCount(2);
  EXPECT_EQ(fine, 4u * (16 * 16 * 2 + 64 * 2)) << "cells and skirts of four chunks";
  EXPECT_LT(middle * 3, fine);
  EXPECT_LT(coarse * 2, middle) << "the skirts cost the same at every level";
  // Every level's indices stay inside the mesh, each level's ranges one after another.
  for (int lod = 0; lod < TERRAIN_LODS; ++lod) {
    for (std::size_t i = 0; i + 1 < t.chunks.size(); ++i) {
      const auto l = static_cast<std::size_t>(lod);
      EXPECT_EQ(t.chunks[i].firstIndex[l] + t.chunks[i].indexCount[l],
                t.chunks[i + 1].firstIndex[l]);
    }
  }
}

TEST(TerrainMesh, FarChunksAreDrawnCoarserNeverPastTheCoarsestLevel) {
  struct Case {
    float distance;
    int baseLod;
    int lod;
  };
  // lodDistance 400: one level coarser past 400 m, two past 1000 m.
  for (const Case& c : {Case{0, 0, 0}, Case{400, 0, 0}, Case{401, 0, 1}, Case{1000, 0, 1},
                        Case{1001, 0, 2}, Case{5000, 0, 2}, Case{0, 1, 1}, Case{500, 1, 2},
                        Case{1500, 1, 2}, Case{0, 2, 2}, Case{3000, 2, 2}}) {
    EXPECT_EQ(TerrainLodAt(c.distance, c.baseLod, 400), c.lod)
        << c.distance << " m from the eye at base level " << c.baseLod;
  }
}

TEST(TerrainMesh, ABrokenGridBuildsNothing) {
  std::vector<float> heights(10, 0.0f);
  TerrainGrid g;
  g.heights = heights.data();
  g.heightCount = heights.size();
  g.columns = 1;
  g.rows = 10;
  EXPECT_TRUE(BuildTerrain(g, {}).Empty()) << "one column";
  g.columns = 4;
  g.rows = 4;
  EXPECT_TRUE(BuildTerrain(g, {}).Empty()) << "16 heights needed, 10 given";
  g.columns = 2;
  g.rows = 5;
  EXPECT_FALSE(BuildTerrain(g, {}).Empty()) << "2 x 5 is a grid";
}

}  // namespace
}  // namespace pw::platform::render::gl

// The ground of a level, grown from seeded noise when the terrain object is created and
// handed to the HeightfieldCollider (for physics) and the TerrainSurface (for drawing) on
// the same object (each is added when there is none).
// The object's position is the terrain's corner, as for the collider; the object is not
// scaled or turned. Three characters:
//   "meadow"   rolling grass hills, rising to a ring of higher hills at the edges;
//   "canyon"   a high plateau cut by one winding canyon that runs through the runway;
//   "islands"  a sea floor below waterLevel with islands rising out of it, one of them
//              under the runway.
// The runway strip runs along +z: every point within flattenRadius of the line of
// flattenLength metres centred on flattenAround is flat at flattenAround's height, and
// the ground eases back to its own shape over flattenBlend metres around it.
// The same fields give the same ground on every run and every machine: the seed only
// moves where the noise is read, and nothing here uses the game's random numbers.
// tools/make_levels.py mirrors this maths (tools/terrain.py) to place spheres and
// obstacles; keep the two in step: both are checked against the levels' ground heights in
// tests/data/terrain_heights.json.
#pragma once

#include <string>
#include <vector>

#include "platform/core/TypeRegistry.hpp"
#include "platform/math/Types.hpp"

namespace pw::levelflow {

class TerrainGenerator : public platform::core::Component {
  PW_COMPONENT(TerrainGenerator)
 public:
  int seed = 0;
  /// Grid points along x and along z (at least 2 each; fewer count as 2).
  int columns = 129;
  int rows = 129;
  /// x extent, height scale (a grid height of 1 stands this many metres above the
  /// corner), z extent, in metres.
  platform::math::Vec3 size{2048, 160, 2048};
  /// "meadow", "canyon" or "islands"; anything else grows a meadow, with a warning.
  std::string style = "meadow";
  /// World point in the middle of the runway strip; its y is the strip's height.
  platform::math::Vec3 flattenAround{0, 0, 0};
  /// Half the strip's width, metres; 0 or less leaves the ground unflattened.
  float flattenRadius = 0;
  /// Length of the strip's straight middle along z, metres (its ends are rounded).
  float flattenLength = 0;
  /// Metres beyond the strip over which the ground eases back to its own shape.
  float flattenBlend = 60;
  /// World height of the sea surface, for "islands"; the other characters ignore it.
  float waterLevel = 0;

  /// Surface height (world y) at a world point, the way the collider's triangles have
  /// it; points off the grid read the nearest edge. Valid once the terrain is built.
  float HeightAt(float x, float z) const;
  /// columns * rows heights, row after row, in units of size.y (the collider's grid).
  const std::vector<float>& Heights() const { return _heights; }
  /// Grid points along x and z of the built terrain.
  int BuiltColumns() const { return _columns; }
  int BuiltRows() const { return _rows; }

  /// The grid the fields describe for a terrain with its corner at `corner`, without
  /// building anything.
  std::vector<float> BuildHeights(const platform::math::Vec3& corner) const;
  /// Builds the grid at the object's position and hands it to the collider (the create
  /// call does this; call it again after changing fields).
  void Generate();

  static void Describe(platform::core::TypeBuilder<TerrainGenerator>& t);

 protected:
  void OnCreate() override;

 private:
  std::vector<float> _heights;
  int _columns = 0;
  int _rows = 0;
  platform::math::Vec3 _corner{0, 0, 0};
  platform::math::Vec3 _builtSize{0, 0, 0};
};

}  // namespace pw::levelflow

// TerrainPalette: on a terrain object (a MeshRenderer of mesh "terrain" and its
// TerrainSurface), how the renderer paints the ground: the renderer's material colour on
// gentle slopes, rock on steep ones, sand below sandLevel (a beach above the water) and
// snow above snowLevel. Without one, the ground is grass and rock only. Colours are
// linear RGB; levels are world heights in metres.
//   {"type": "TerrainPalette", "sandLevel": 23, "snowLevel": 150}
#pragma once

#include "platform/core/TypeRegistry.hpp"
#include "platform/math/Types.hpp"

namespace pw::platform::render {

class TerrainPalette : public core::Component {
  PW_COMPONENT(TerrainPalette)
 public:
  math::Vec4 rockColor{0.34f, 0.31f, 0.28f, 1};
  math::Vec4 sandColor{0.78f, 0.7f, 0.5f, 1};
  math::Vec4 snowColor{0.9f, 0.92f, 0.96f, 1};
  /// Ground below this height is sand (blending over 3 m above it).
  float sandLevel = -10000;
  /// Ground above this height is snow (blending over 20 m below it), less on steep slopes.
  float snowLevel = 10000;
  /// Ground steeper than this many degrees turns to rock (over about 8 degrees more).
  float rockSlope = 34;

  static void Describe(core::TypeBuilder<TerrainPalette>& t) {
    t.Field("rockColor", &TerrainPalette::rockColor)
        .Field("sandColor", &TerrainPalette::sandColor)
        .Field("snowColor", &TerrainPalette::snowColor)
        .Field("sandLevel", &TerrainPalette::sandLevel)
        .Field("snowLevel", &TerrainPalette::snowLevel)
        .Field("rockSlope", &TerrainPalette::rockSlope);
  }
};

}  // namespace pw::platform::render

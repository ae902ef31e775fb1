// WaterSurface: makes the MeshRenderer on the same object a sea. The renderer draws it
// with moving ripples (two layers of a tiling ripple texture drifting apart), the sky
// mirrored in it more the flatter it is seen (fresnel), the sun's glint and the shadows
// it receives; the material's colour is the water's own colour, seen looking straight
// down. Drawing only: colliders and the game do not see it.
//   {"type": "WaterSurface", "rippleSize": 18, "rippleSpeed": 1.4, "choppiness": 0.6}
#pragma once

#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::render {

class WaterSurface : public core::Component {
  PW_COMPONENT(WaterSurface)
 public:
  /// Metres across one tile of the larger ripples (the smaller are a third of it).
  float rippleSize = 18;
  /// Metres a second the ripples drift (in real time: the sea moves on in the pause).
  float rippleSpeed = 1.4f;
  /// 0 a mirror, 1 rough: how far the ripples tip the surface.
  float choppiness = 0.6f;

  static void Describe(core::TypeBuilder<WaterSurface>& t) {
    t.Field("rippleSize", &WaterSurface::rippleSize)
        .Field("rippleSpeed", &WaterSurface::rippleSpeed)
        .Field("choppiness", &WaterSurface::choppiness);
  }
};

}  // namespace pw::platform::render

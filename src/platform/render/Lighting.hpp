// Lighting: a scene's sun, ambient light, fog and sky, for the 3D view. One per scene, on
// any object; the renderer takes the first active one, and a scene without one gets these
// defaults with the sky's horizon in the main camera's clear colour. Colours are linear
// RGB (HDR: above 1 allowed); an alpha of 0 in skyHorizonColor or fogColor means "the
// camera's clear colour" and "the sky's horizon" respectively.
//   {"type": "Lighting", "sunDirection": [-0.4, 0.6, 0.5], "fogEnd": 1800}
#pragma once

#include "platform/core/TypeRegistry.hpp"
#include "platform/math/Types.hpp"

namespace pw::platform::render {

class Lighting : public core::Component {
  PW_COMPONENT(Lighting)
 public:
  /// World direction towards the sun (any length; normalised when drawn).
  math::Vec3 sunDirection{-0.45f, 0.6f, 0.55f};
  /// The sun's light on a surface facing it.
  math::Vec4 sunColor{0.9f, 0.85f, 0.74f, 1};
  /// Light from every direction: from the sky on surfaces facing up, from the ground on
  /// those facing down, blended between.
  math::Vec4 ambientSkyColor{0.24f, 0.27f, 0.33f, 1};
  math::Vec4 ambientGroundColor{0.12f, 0.11f, 0.09f, 1};
  /// The sky straight up and at the horizon.
  math::Vec4 skyZenithColor{0.12f, 0.26f, 0.62f, 1};
  math::Vec4 skyHorizonColor{0, 0, 0, 0};
  /// How bright the sun's halo and disc are in the sky (0 = no sun drawn).
  float sunGlow = 1;
  /// Linear distance fog, metres from the eye: none before fogStart, all fog at fogEnd.
  math::Vec4 fogColor{0, 0, 0, 0};
  float fogStart = 400;
  float fogEnd = 2200;

  static void Describe(core::TypeBuilder<Lighting>& t) {
    t.Field("sunDirection", &Lighting::sunDirection)
        .Field("sunColor", &Lighting::sunColor)
        .Field("ambientSkyColor", &Lighting::ambientSkyColor)
        .Field("ambientGroundColor", &Lighting::ambientGroundColor)
        .Field("skyZenithColor", &Lighting::skyZenithColor)
        .Field("skyHorizonColor", &Lighting::skyHorizonColor)
        .Field("sunGlow", &Lighting::sunGlow)
        .Field("fogColor", &Lighting::fogColor)
        .Field("fogStart", &Lighting::fogStart)
        .Field("fogEnd", &Lighting::fogEnd);
  }
};

}  // namespace pw::platform::render

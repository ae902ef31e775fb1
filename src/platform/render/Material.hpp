// Material: how a mesh's surface looks. A renderer holds its own material by value, so a
// change made through one renderer shows on that renderer only. In a scene file:
//   "material": {"color": [1, 1, 1, 1], "emission": [2, 2, 1, 1], "emissionStrength": 1,
//                "mainTexture": "sphere_glow"}
// Keys left out keep their value (the default, or the prefab's under an override).
#pragma once

#include "platform/core/FieldCodec.hpp"
#include "platform/math/Types.hpp"
#include "platform/render/TextureRef.hpp"

namespace pw::platform::render {

struct Material {
  /// Linear RGBA; multiplies the texture.
  math::Vec4 color{1, 1, 1, 1};
  /// Light the surface gives off, linear RGB above 1 allowed (HDR): bright enough, it
  /// passes the bloom threshold and glows.
  math::Vec4 emission{0, 0, 0, 1};
  /// Multiplies emission (the game fades glows with it).
  float emissionStrength = 1;
  /// None draws plain white.
  TextureRef mainTexture;

  friend bool operator==(const Material&, const Material&) = default;
};

}  // namespace pw::platform::render

namespace pw::platform::core {

template <>
struct FieldCodec<render::Material> {
  static Result<void> Read(const nlohmann::json& v, render::Material& out, FieldReader& reader);
  static void Remap(render::Material&, const RefRemap&) {}
};

}  // namespace pw::platform::core

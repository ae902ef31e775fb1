// Reading materials from scene files.
#include "platform/render/Material.hpp"

namespace pw::platform::core {

void FieldCodec<render::Material>::Read(const nlohmann::json& v, render::Material& out,
                                        FieldReader& reader) {
  if (!v.is_object()) throw FieldError{"expected a material object, got " + JsonTypeName(v)};
  render::Material m = out;  // keys left out keep their value
  for (const auto& [key, value] : v.items()) {
    try {
      if (key == "color") {
        FieldCodec<math::Vec4>::Read(value, m.color, reader);
      } else if (key == "emission") {
        FieldCodec<math::Vec4>::Read(value, m.emission, reader);
      } else if (key == "emissionStrength") {
        FieldCodec<float>::Read(value, m.emissionStrength, reader);
      } else if (key == "mainTexture") {
        FieldCodec<render::TextureRef>::Read(value, m.mainTexture, reader);
      } else {
        throw FieldError{"unknown key"};
      }
    } catch (FieldError& e) {
      throw FieldError{key + ": " + e.what};
    }
  }
  out = std::move(m);
}

}  // namespace pw::platform::core

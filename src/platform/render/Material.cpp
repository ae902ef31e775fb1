// Reading materials from scene files.
#include "platform/render/Material.hpp"

namespace pw::platform::core {

// Fills a material from a JSON object by handing each known key to the codec for its field's type.
// The work happens on a copy that replaces the target only after every key has been read, so a
// failure leaves the target as it was.
Result<void> FieldCodec<render::Material>::Read(const nlohmann::json& v, render::Material& out,
                                                FieldReader& reader) {
  if (!v.is_object()) return Fail("expected a material object, got " + JsonTypeName(v));
  render::Material m = out;  // keys left out keep their value
  for (const auto& [key, value] : v.items()) {
    // Stays in place when no branch below matches, so a misspelt key fails the read.
    Result<void> read = Fail("unknown key");
    if (key == "color") {
      read = FieldCodec<math::Vec4>::Read(value, m.color, reader);
    } else if (key == "emission") {
      read = FieldCodec<math::Vec4>::Read(value, m.emission, reader);
    } else if (key == "emissionStrength") {
      read = FieldCodec<float>::Read(value, m.emissionStrength, reader);
    } else if (key == "mainTexture") {
      read = FieldCodec<render::TextureRef>::Read(value, m.mainTexture, reader);
    }
    if (!read.ok()) return Fail(key + ": " + read.Error());
  }
  out = std::move(m);
  return Ok();
}

}  // namespace pw::platform::core

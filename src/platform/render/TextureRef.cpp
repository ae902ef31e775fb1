// Reading texture names from scene files.
#include "platform/render/TextureRef.hpp"

#include "platform/render/Textures.hpp"

namespace pw::platform::core {

// Turns a JSON value into a texture reference: null gives an empty one, a string is accepted only
// when the textures list holds that name, and a failure leaves `out` as it was.
Result<void> FieldCodec<render::TextureRef>::Read(const nlohmann::json& v, render::TextureRef& out,
                                                  FieldReader&) {
  if (v.is_null()) {
    out = {};
    return Ok();
  }
  if (!v.is_string()) return Fail("expected a texture name or null, got " + JsonTypeName(v));
  std::string name = v.get<std::string>();
  if (render::Textures::Find(name) == nullptr) return Fail("no texture \"" + name + "\"");
  out.name = std::move(name);
  return Ok();
}

}  // namespace pw::platform::core

// Reading texture names from scene files.
#include "platform/render/TextureRef.hpp"

#include "platform/render/Textures.hpp"

namespace pw::platform::core {

void FieldCodec<render::TextureRef>::Read(const nlohmann::json& v, render::TextureRef& out,
                                          FieldReader&) {
  if (v.is_null()) {
    out = {};
    return;
  }
  if (!v.is_string()) throw FieldError{"expected a texture name or null, got " + JsonTypeName(v)};
  std::string name = v.get<std::string>();
  if (render::Textures::Find(name) == nullptr) throw FieldError{"no texture \"" + name + "\""};
  out.name = std::move(name);
}

}  // namespace pw::platform::core

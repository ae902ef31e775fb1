// Reading mesh names from scene files.
#include "platform/render/MeshRef.hpp"

#include "platform/render/MeshLibrary.hpp"

namespace pw::platform::core {

// Turns a scene's JSON value into a mesh name, accepting only names already in the MeshLibrary, so
// meshes must be added before scenes are read. On failure, out keeps its earlier value.
Result<void> FieldCodec<render::MeshRef>::Read(const nlohmann::json& v, render::MeshRef& out,
                                               FieldReader&) {
  if (v.is_null()) {
    out = {};
    return Ok();
  }
  if (!v.is_string()) return Fail("expected a mesh name or null, got " + JsonTypeName(v));
  std::string name = v.get<std::string>();
  if (!render::MeshLibrary::Instance().Has(name)) return Fail("no mesh \"" + name + "\"");
  out.name = std::move(name);
  return Ok();
}

}  // namespace pw::platform::core

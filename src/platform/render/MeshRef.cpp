// The list of procedural meshes, and reading mesh names from scene files.
#include "platform/render/MeshRef.hpp"

#include <algorithm>
#include <array>

namespace pw::platform::render {

namespace {
// The renderer builds each of these (a unit-sized shape unless its builder says otherwise).
// Adding a mesh: a name here and a builder in the renderer.
constexpr std::array<std::string_view, 17> MESH_NAMES = {
    "box",  "sphere",         "ring",      "cylinder",       "cone",    "plane",
    "quad", "aeroplane_body", "propeller", "propeller_blur", "runway",  "tree",
    "rock", "arch",           "tower",     "bird",           "terrain",
};
}  // namespace

std::span<const std::string_view> KnownMeshNames() {
  return MESH_NAMES;
}

bool IsKnownMesh(std::string_view name) {
  return std::find(MESH_NAMES.begin(), MESH_NAMES.end(), name) != MESH_NAMES.end();
}

}  // namespace pw::platform::render

namespace pw::platform::core {

Result<void> FieldCodec<render::MeshRef>::Read(const nlohmann::json& v, render::MeshRef& out,
                                               FieldReader&) {
  if (v.is_null()) {
    out = {};
    return Ok();
  }
  if (!v.is_string()) return Fail("expected a mesh name or null, got " + JsonTypeName(v));
  std::string name = v.get<std::string>();
  if (!render::IsKnownMesh(name)) return Fail("no mesh \"" + name + "\"");
  out.name = std::move(name);
  return Ok();
}

}  // namespace pw::platform::core

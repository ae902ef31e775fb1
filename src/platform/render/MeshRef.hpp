// MeshRef: a mesh named after one of the meshes of the MeshLibrary (MeshLibrary.hpp),
// where the platform and the game folders add the meshes they build; a scene naming any
// other mesh is refused, so a typo shows at load time and not as an invisible object.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/core/FieldCodec.hpp"

namespace pw::platform::render {

struct MeshRef {
  /// Empty for none (nothing is drawn).
  std::string name;

  MeshRef() = default;
  // Implicit, so code can write `renderer.mesh = "sphere";`.
  MeshRef(std::string meshName) : name(std::move(meshName)) {}
  MeshRef(const char* meshName) : name(meshName) {}

  bool IsNone() const { return name.empty(); }
  friend bool operator==(const MeshRef&, const MeshRef&) = default;
};

}  // namespace pw::platform::render

namespace pw::platform::core {

template <>
struct FieldCodec<render::MeshRef> {
  static Result<void> Read(const nlohmann::json& v, render::MeshRef& out, FieldReader&);
  static void Remap(render::MeshRef&, const RefRemap&) {}
};

}  // namespace pw::platform::core

// MeshRef: a mesh named after one of the renderer's procedural mesh builders. The names
// the renderer builds are listed in one place, KnownMeshNames(); a scene naming any other
// mesh is refused, so a typo shows at load time and not as an invisible object.
#pragma once

#include <span>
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

/// Every mesh name the renderer has a builder for.
std::span<const std::string_view> KnownMeshNames();
bool IsKnownMesh(std::string_view name);

}  // namespace pw::platform::render

namespace pw::platform::core {

template <>
struct FieldCodec<render::MeshRef> {
  static Result<void> Read(const nlohmann::json& v, render::MeshRef& out, FieldReader&);
  static void Remap(render::MeshRef&, const RefRemap&) {}
};

}  // namespace pw::platform::core

// MeshLibrary: every mesh a scene's MeshRenderer may name, each with the builder of its
// CPU mesh (MeshData). The platform adds the primitives and "terrain" (RenderTypes.hpp);
// each game folder adds its own meshes at start-up, beside its component types
// (Register<Folder>Meshes), before the first scene loads. A scene naming a mesh that is
// not here is refused at load, so a typo shows then and not as an invisible object; the
// window's renderer builds its GPU meshes from the library, in the order they were added
// (which is also the order it draws opaque batches of different meshes in).
// Main thread only.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/MeshData.hpp"

namespace pw::platform::render {

class MeshLibrary {
 public:
  /// Makes the mesh on the CPU; the same mesh every call.
  using Builder = MeshData (*)();
  /// One mesh of a folder's list: its name and its builder.
  struct Named {
    std::string_view name;
    Builder build;
  };

  /// The name of the mesh the renderer builds per scene from the object's terrain
  /// surface (TerrainSurface.hpp): it has no builder.
  static constexpr std::string_view TERRAIN = "terrain";

  /// The library of this process.
  static MeshLibrary& Instance();

  /// Adds a mesh (start-up). A name already there, or a mesh without a builder (other
  /// than TERRAIN), logs one line and changes nothing.
  void Add(std::string_view name, Builder build);
  /// Takes a mesh out again (the mirror of Add); an unknown name is ignored.
  void Remove(std::string_view name);
  /// A folder's meshes, added in the list's order, and taken out again in reverse.
  void Add(std::span<const Named> meshes);
  void Remove(std::span<const Named> meshes);

  bool Has(std::string_view name) const;
  /// The mesh of that name; empty for TERRAIN and for a name that is not here.
  MeshData Build(std::string_view name) const;
  /// Every name, in the order added.
  std::vector<std::string> Names() const;

 private:
  struct Entry {
    std::string name;
    Builder build;
  };
  const Entry* Find(std::string_view name) const;

  std::vector<Entry> _entries;
};

}  // namespace pw::platform::render

// The names scenes may give a MeshRenderer, and their builders.
#include "platform/render/MeshLibrary.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"

namespace pw::platform::render {

// Keeps named mesh builders in one list, in the order they were added, and runs a builder anew
// each time its mesh is asked for, so no finished mesh is held here. Add, Has and Build share the
// exact-match search in Find, and Add uses it to keep names unique. The list forms of Add and
// Remove go through the single forms, so the same checks apply to each item.
MeshLibrary& MeshLibrary::Instance() {
  static MeshLibrary library;
  return library;
}

void MeshLibrary::Add(std::string_view name, Builder build) {
  if (Has(name)) {
    core::Log::Error("mesh \"" + std::string(name) + "\" is added twice; the first stays");
    return;
  }
  // Only TERRAIN may come without a builder, which is why Build has to test the pointer again.
  if (build == nullptr && name != TERRAIN) {
    core::Log::Error("mesh \"" + std::string(name) + "\" has no builder; it is left out");
    return;
  }
  _entries.push_back({std::string(name), build});
}

void MeshLibrary::Remove(std::string_view name) {
  std::erase_if(_entries, [name](const Entry& e) { return e.name == name; });
}

const MeshLibrary::Entry* MeshLibrary::Find(std::string_view name) const {
  auto it = std::find_if(_entries.begin(), _entries.end(),
                         [name](const Entry& e) { return e.name == name; });
  // The pointer leads into _entries, so it is good only until the next Add or Remove, which may
  // move the entries.
  return it != _entries.end() ? &*it : nullptr;
}

bool MeshLibrary::Has(std::string_view name) const {
  return Find(name) != nullptr;
}

MeshData MeshLibrary::Build(std::string_view name) const {
  const Entry* entry = Find(name);
  return entry != nullptr && entry->build != nullptr ? entry->build() : MeshData{};
}

std::vector<std::string> MeshLibrary::Names() const {
  std::vector<std::string> names;
  names.reserve(_entries.size());
  for (const Entry& e : _entries) names.push_back(e.name);
  return names;
}

void MeshLibrary::Add(std::span<const Named> meshes) {
  for (const Named& m : meshes) Add(m.name, m.build);
}

void MeshLibrary::Remove(std::span<const Named> meshes) {
  for (auto m = meshes.rbegin(); m != meshes.rend(); ++m) Remove(m->name);
}

}  // namespace pw::platform::render

// Builds scenes and prefabs from the JSON files under the content folder.
//
// A scene file: {"objects": [OBJECT, ...]}. An OBJECT:
//   {"name": "Runway", "tag": "TakeOffPlatform", "layer": 0, "active": true,
//    "position": [0, 0, 0], "rotation": [0, 90, 0] (euler degrees), "scale": [1, 1, 1],
//    "components": [{"type": "Spinner", "enabled": true, "degreesPerSecond": 45}],
//    "children": [OBJECT, ...]}
// or a prefab instance, with any of the keys above overriding the prefab's root:
//   {"prefab": "Aeroplane", "position": [...],
//    "overrides": {"Body": {"active": false, "Spinner": {"enabled": false, "target": "."}}}}
// A prefab file (prefabs/NAME.json) holds one OBJECT. References are paths of object
// names: from the scene's roots in a scene file, from the prefab's root ("." is the
// root) inside a prefab file and in an instance's overrides.
//
// A bad file is refused with one line: FILE: object/path: Component.field: what is wrong
// (FILE:LINE:COLUMN: bad JSON: ... for a file that is not JSON). Main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Result.hpp"
#include "platform/core/Scene.hpp"

namespace pw::platform::core {

class SceneLoader {
 public:
  explicit SceneLoader(std::filesystem::path contentDir) : _contentDir(std::move(contentDir)) {}

  const std::filesystem::path& ContentDir() const { return _contentDir; }

  /// Builds the scene in the file (relative to the content folder) without running any
  /// lifecycle call; the error line when the file is bad.
  Result<std::unique_ptr<Scene>> LoadScene(const std::filesystem::path& file, std::string name,
                                           int buildIndex);

  /// Adds a copy of the prefab (prefabs/NAME.json) to a scene at a world pose, under
  /// parent, and runs its lifecycle calls; nullptr and a logged error line when bad.
  SceneObject* InstantiatePrefab(Scene& scene, std::string_view prefab, const math::Vec3& position,
                                 const math::Quat& rotation, SceneObject* parent = nullptr);

  /// Forgets cached prefab files (they are read once).
  void ClearCache() { _prefabs.clear(); }

  /// Reads a JSON file; the error line when it cannot be read or is not JSON
  /// ("FILE:LINE:COLUMN: bad JSON: ...").
  static Result<nlohmann::json> ReadJson(const std::filesystem::path& path);

 private:
  friend class SceneBuilder;
  /// The prefab's parsed file (read once), and where it is; the error line when the name
  /// or the file is bad.
  Result<const nlohmann::json*> Prefab(std::string_view name, std::filesystem::path& file);

  std::filesystem::path _contentDir;
  std::map<std::string, std::pair<std::filesystem::path, nlohmann::json>, std::less<>> _prefabs;
};

}  // namespace pw::platform::core

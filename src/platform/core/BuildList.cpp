// Reading the build list.
#include "platform/core/BuildList.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/SceneLoader.hpp"

namespace pw::platform::core {

Result<void> BuildList::Load(const std::filesystem::path& contentDir) {
  std::filesystem::path path = contentDir / "build.json";
  Result<nlohmann::json> read = SceneLoader::ReadJson(path);
  if (!read.ok()) return Fail(read.Error());
  nlohmann::json& j = *read;
  // The order of the checks matters: on this non-const value, [] would add a null entry for a
  // missing key, and throws on an array or a string. An empty list passes.
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
    return Fail(path.string() + ": needs a \"scenes\" list of scene names");
  // Gathered aside and moved into _names only once every item has passed, so a bad item halfway
  // leaves the earlier list whole.
  std::vector<std::string> names;
  for (const auto& item : j["scenes"]) {
    if (!item.is_string() || item.get<std::string>().empty()) {
      // Each good item was pushed, so the size is the bad one's index from 0: a bad third item
      // reports "item 2".
      return Fail(path.string() + ": scenes: item " + std::to_string(names.size()) +
                  ": expected a scene name");
    }
    std::string name = item.get<std::string>();
    if (name.find('/') != std::string::npos || name.find("..") != std::string::npos)
      return Fail(path.string() + ": scenes: \"" + name + "\": a scene name is a plain file name");
    names.push_back(std::move(name));
  }
  _names = std::move(names);
  return Ok();
}

// For a name listed twice, the first index wins.
int BuildList::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < _names.size(); ++i) {
    if (_names[i] == name) return static_cast<int>(i);
  }
  return -1;
}

std::string BuildList::NameAt(int index) const {
  if (index < 0 || index >= Count()) return {};
  return _names[static_cast<std::size_t>(index)];
}

std::filesystem::path BuildList::FileOf(std::string_view name) {
  return std::filesystem::path("scenes") / (std::string(name) + ".json");
}

}  // namespace pw::platform::core

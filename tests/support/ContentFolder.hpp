// A content folder of a test's own, in a temporary folder: the build list, scenes and
// prefabs written as text, laid out as the game's content/ folder is (build.json,
// scenes/NAME.json, prefabs/NAME.json). Empty, or a copy of the game's content to change.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.hpp"

namespace pw::test {

class ContentFolder {
 public:
  enum class Start {
    Empty,
    /// A copy of the game's own content/, to add to or change.
    GameContent,
  };

  explicit ContentFolder(Start start = Start::Empty) {
    if (start == Start::GameContent) {
      std::filesystem::copy(PW_TEST_CONTENT_DIR, Path(),
                            std::filesystem::copy_options::recursive |
                                std::filesystem::copy_options::overwrite_existing);
    }
  }

  const std::filesystem::path& Path() const { return _folder.Path(); }

  /// build.json: these scenes, in build order (the first is build index 0).
  void BuildList(const std::vector<std::string>& scenes) const {
    std::string text = R"({"scenes": [)";
    for (std::size_t i = 0; i < scenes.size(); ++i) {
      text += (i > 0 ? ", \"" : "\"") + scenes[i] + "\"";
    }
    Write("build.json", text + "]}");
  }
  /// scenes/NAME.json with this text; the file's path.
  std::filesystem::path Scene(const std::string& name, const std::string& json) const {
    return Write(SceneFile(name), json);
  }
  /// scenes/NAME.json of these objects (the text inside its "objects" list).
  std::filesystem::path SceneOfObjects(const std::string& name, const std::string& objects) const {
    return Scene(name, R"({"objects": [)" + objects + "]}");
  }
  /// prefabs/NAME.json with this text; the file's path.
  std::filesystem::path Prefab(const std::string& name, const std::string& json) const {
    return Write("prefabs/" + name + ".json", json);
  }
  /// Any other file of the content (input/bindings.json, textures/textures.json...), at a
  /// path relative to the folder; the file's path.
  std::filesystem::path Write(const std::filesystem::path& relative,
                              const std::string& text) const {
    return _folder.Write(relative.string(), text);
  }
  /// Where scene NAME's file is, relative to the folder.
  static std::filesystem::path SceneFile(const std::string& name) {
    return std::filesystem::path("scenes") / (name + ".json");
  }
  /// The full path of scene NAME's file, as load errors name it.
  std::string ScenePath(const std::string& name) const {
    return (Path() / SceneFile(name)).string();
  }

 private:
  TempFolder _folder;
};

}  // namespace pw::test

// Reading the textures list.
#include "platform/render/Textures.hpp"

#include <cstdint>
#include <optional>
#include <set>

#include "platform/core/ContentPath.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/SceneLoader.hpp"

namespace pw::platform::render {

using core::Fail;
using core::Ok;
using core::Result;

namespace {

/// What is wrong with the list.
struct BadList {
  std::string what;
};

struct State {
  std::vector<TextureDesc> textures;
  /// The content folder the list was read from; empty when none was read.
  std::optional<std::filesystem::path> loadedFrom;
};
State& GetState() {
  return core::ProcessState::Slot<State>();
}

/// Whole-number settings of the generators, and their ranges.
struct WholeSetting {
  const char* key;
  int min;
  int max;
  const char* what;
};
constexpr WholeSetting WHOLE_SETTINGS[] = {
    {"size", 1, Textures::MAX_SIZE, "pixels a side"},
    {"blades", 1, 64, "blades"},
};

/// Every number of the entry is a float, and the whole-number settings are in range;
/// throws BadList.
void CheckNumbers(const nlohmann::json& e, const std::string& where) {
  for (const auto& [key, value] : e.items()) {
    // A lone value takes one turn of the loop and an array one per element, so "color": [1, 1, 1,
    // 1] is checked four times and an empty array not at all.
    const bool list = value.is_array();
    for (std::size_t i = 0; i < (list ? value.size() : 1); ++i) {
      const nlohmann::json& number = list ? value[i] : value;
      if (!number.is_number()) continue;
      core::Result<float> read = core::ReadFloat(number);
      if (!read.ok()) throw BadList{where + "\"" + key + "\": " + read.Error()};
    }
  }
  for (const WholeSetting& setting : WHOLE_SETTINGS) {
    if (!e.contains(setting.key)) continue;
    const nlohmann::json& v = e[setting.key];
    // True for signed and unsigned integers but not for a float, so 64.0 is refused where 64
    // passes.
    const bool whole = v.is_number_integer();
    const bool inRange =
        whole && (v.is_number_unsigned() ? v.get<std::uint64_t>() <= std::uint64_t(setting.max)
                                         : v.get<std::int64_t>() >= setting.min &&
                                               v.get<std::int64_t>() <= setting.max);
    if (!inRange)
      throw BadList{where + "\"" + setting.key + "\" must be a whole number from " +
                    std::to_string(setting.min) + " to " + std::to_string(setting.max) + " (" +
                    setting.what + ")"};
  }
}

/// Throws BadList.
std::vector<TextureDesc> Parse(const nlohmann::json& doc, const std::filesystem::path& contentDir,
                               const std::filesystem::path& dir) {
  // The order matters: reading a missing key from a const json is undefined, so contains() has to
  // come before the [].
  if (!doc.is_object() || !doc.contains("textures") || !doc["textures"].is_array())
    throw BadList{"expected {\"textures\": [...]}"};
  std::vector<TextureDesc> out;
  std::set<std::string, std::less<>> names;
  const auto& list = doc["textures"];
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& e = list[i];
    // Errors give the entry's position, counted from 0, until its name is known to be usable.
    std::string where = "texture " + std::to_string(i) + ": ";
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string() ||
        e["name"].get<std::string>().empty())
      throw BadList{where + "needs a \"name\" string"};
    TextureDesc t;
    t.name = e["name"].get<std::string>();
    where = "texture \"" + t.name + "\": ";
    // insert() reports false for a name already in the set; Find() returns the first match, so a
    // second entry of that name could never be reached.
    if (!names.insert(t.name).second) throw BadList{where + "named twice"};
    bool hasFile = e.contains("file");
    bool hasGenerator = e.contains("generator");
    // Equal flags mean both keys are there or neither is.
    if (hasFile == hasGenerator)
      throw BadList{where + "needs either a \"file\" or a \"generator\""};
    const auto& source = hasFile ? e["file"] : e["generator"];
    if (!source.is_string() || source.get<std::string>().empty())
      throw BadList{where + (hasFile ? "\"file\"" : "\"generator\"") +
                    " must be a non-empty string"};
    if (hasFile) {
      t.file = source.get<std::string>();
      core::Result<std::filesystem::path> inside = core::ContentFile(contentDir, dir, t.file);
      if (!inside.ok()) throw BadList{where + "\"file\": " + inside.Error()};
      // With an error code the check returns false on a file system error instead of throwing a
      // filesystem_error, which Load() does not catch.
      std::error_code ec;
      if (!std::filesystem::is_regular_file(dir / t.file, ec))
        throw BadList{where + "no file " + (dir / t.file).string()};
    } else {
      t.generator = source.get<std::string>();
    }
    CheckNumbers(e, where);
    t.params = e;
    out.push_back(std::move(t));
  }
  return out;
}

/// Reads the running engine's list when it has not been read from that folder yet.
void Follow() {
  State& s = GetState();
  core::Engine* engine = core::Engine::Current();
  // With no engine running, whatever list was loaded last stays in use.
  if (engine == nullptr) return;
  const auto& dir = engine->Loader().ContentDir();
  // An empty loadedFrom equals no folder, so the first look-up and the one after Clear() go on to
  // read.
  if (s.loadedFrom == dir) return;
  if (Result<void> loaded = Textures::Load(dir); !loaded.ok()) core::Log::Error(loaded.Error());
}

}  // namespace

Result<void> Textures::Load(const std::filesystem::path& contentDir) {
  State& s = GetState();
  // Emptied first, so both failure returns below leave no textures.
  s.textures.clear();
  // Set before the reading can fail, so a missing or bad list is tried and logged once per folder,
  // not on each look-up.
  s.loadedFrom = contentDir;
  std::filesystem::path file = contentDir / LIST_FILE;
  Result<nlohmann::json> doc = core::SceneLoader::ReadJson(file);
  if (!doc.ok()) return Fail(doc.Error() + " (no textures are known)");
  try {
    // The parent path is the textures folder, so "logo.png" is sought at textures/logo.png.
    // Parse() builds its own vector, so a throw leaves the list empty.
    s.textures = Parse(*doc, contentDir, file.parent_path());
  } catch (const BadList& e) {
    return Fail(file.string() + ": " + e.what + " (no textures are known)");
  }
  return Ok();
}

const TextureDesc* Textures::Find(std::string_view name) {
  // May replace the vector, which ends the life of pointers returned earlier.
  Follow();
  for (const TextureDesc& t : GetState().textures) {
    if (t.name == name) return &t;
  }
  return nullptr;
}

const std::vector<TextureDesc>& Textures::All() {
  Follow();
  return GetState().textures;
}

void Textures::Clear() {
  // Resets loadedFrom too, without which Follow() would take the folder as already read and keep
  // the empty list.
  GetState() = State{};
}

}  // namespace pw::platform::render

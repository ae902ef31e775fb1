// Reading the clips list.
#include "platform/audio/AudioClips.hpp"

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/ContentPath.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/SceneLoader.hpp"

namespace pw::platform::audio {

using core::Fail;
using core::Ok;
using core::Result;

namespace {

using nlohmann::json;

/// What is wrong with the list.
struct BadList {
  std::string what;
};

struct State {
  std::vector<AudioClipPtr> clips;
  /// The content folder the list was read from; empty when none was read.
  std::optional<std::filesystem::path> loadedFrom;
};
State& GetState() {
  return core::ProcessState::Slot<State>();
}

/// The longest clip, seconds: a synthesised clip is rendered whole when the list is read.
constexpr double MAX_CLIP_SECONDS = 600;
/// The highest frequency a recipe may ask for, Hz.
constexpr double MAX_HZ = 24000;

/// A number above 0 and at most max (seconds or Hz); throws BadList.
float PositiveNumber(const json& v, const char* key, const std::string& where, double max,
                     const char* unit) {
  if (!v.is_number() || !(v.get<double>() > 0))
    throw BadList{where + "\"" + key + "\" must be a positive number"};
  if (!(v.get<double>() <= max))
    throw BadList{where + "\"" + key + "\": " + v.dump() + " is above the limit of " +
                  std::to_string(static_cast<int>(max)) + " " + unit};
  return static_cast<float>(v.get<double>());
}
float PositiveNumber(const json& e, const char* key, const std::string& where) {
  const bool seconds = std::string_view(key) == "length" || std::string_view(key) == "noteLength";
  return PositiveNumber(e[key], key, where, seconds ? MAX_CLIP_SECONDS : MAX_HZ,
                        seconds ? "seconds" : "Hz");
}

Wave ParseWave(const json& v, const std::string& where) {
  static const std::pair<const char*, Wave> WAVES[] = {{"sine", Wave::Sine},
                                                       {"square", Wave::Square},
                                                       {"triangle", Wave::Triangle},
                                                       {"saw", Wave::Saw},
                                                       {"noise", Wave::Noise}};
  if (v.is_string()) {
    for (const auto& [name, wave] : WAVES) {
      if (v.get<std::string>() == name) return wave;
    }
  }
  throw BadList{where + "\"wave\" must be sine, square, triangle, saw or noise"};
}

SynthRecipe ParseSynth(const json& s, const std::string& clipWhere) {
  std::string where = clipWhere + "synth: ";
  if (!s.is_object()) throw BadList{where + "expected an object"};
  SynthRecipe r;
  for (const auto& [key, value] : s.items()) {
    if (key == "wave") {
      r.wave = ParseWave(value, where);
    } else if (key == "from") {
      r.fromHz = PositiveNumber(s, "from", where);
    } else if (key == "to") {
      r.toHz = PositiveNumber(s, "to", where);
    } else if (key == "volume") {
      if (!value.is_number() || !(value.get<double>() >= 0 && value.get<double>() <= 1))
        throw BadList{where + "\"volume\" must be a number from 0 to 1"};
      r.volume = static_cast<float>(value.get<double>());
    } else if (key == "notes") {
      if (!value.is_array() || value.empty()) throw BadList{where + "\"notes\" must be a list"};
      for (const json& n : value) {
        if (!n.is_number() || !(n.get<double>() > 0))
          throw BadList{where + "\"notes\" must be positive numbers (Hz)"};
        r.notes.push_back(PositiveNumber(n, "notes", where, MAX_HZ, "Hz"));
      }
    } else if (key == "noteLength") {
      r.noteLength = PositiveNumber(s, "noteLength", where);
    } else {
      throw BadList{where + "unknown key \"" + key + "\""};
    }
  }
  if (!s.contains("from") && r.notes.empty())
    throw BadList{where + "needs \"from\" (Hz) or \"notes\""};
  if (!s.contains("to")) r.toHz = r.fromHz;
  return r;
}

/// Throws BadList.
std::vector<AudioClipPtr> Parse(const json& doc, const std::filesystem::path& contentDir,
                                const std::filesystem::path& dir) {
  if (!doc.is_object() || !doc.contains("clips") || !doc["clips"].is_array())
    throw BadList{"expected {\"clips\": [...]}"};
  std::vector<AudioClipPtr> out;
  std::set<std::string, std::less<>> names;
  const json& list = doc["clips"];
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& e = list[i];
    std::string where = "clip " + std::to_string(i) + ": ";
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string() ||
        e["name"].get<std::string>().empty())
      throw BadList{where + "needs a \"name\" string"};
    auto clip = std::make_shared<AudioClip>();
    clip->name = e["name"].get<std::string>();
    where = "clip \"" + clip->name + "\": ";
    if (!names.insert(clip->name).second) throw BadList{where + "named twice"};
    for (const auto& [key, value] : e.items()) {
      if (key != "name" && key != "length" && key != "synth" && key != "file")
        throw BadList{where + "unknown key \"" + key + "\""};
    }
    if (!e.contains("length")) throw BadList{where + "needs a \"length\" (seconds)"};
    clip->length = PositiveNumber(e, "length", where);
    bool hasFile = e.contains("file");
    if (hasFile == e.contains("synth"))
      throw BadList{where + "needs either a \"file\" or a \"synth\""};
    if (hasFile) {
      if (!e["file"].is_string() || e["file"].get<std::string>().empty())
        throw BadList{where + "\"file\" must be a non-empty string"};
      clip->file = e["file"].get<std::string>();
      core::Result<std::filesystem::path> inside = core::ContentFile(contentDir, dir, clip->file);
      if (!inside.ok()) throw BadList{where + "\"file\": " + inside.Error()};
      std::error_code ec;
      if (!std::filesystem::is_regular_file(dir / clip->file, ec))
        throw BadList{where + "no file " + (dir / clip->file).string()};
    } else {
      clip->synth = ParseSynth(e["synth"], where);
    }
    out.push_back(std::move(clip));
  }
  return out;
}

/// Reads the running engine's list when it has not been read from that folder yet.
void Follow() {
  core::Engine* engine = core::Engine::Current();
  if (engine == nullptr) return;
  const auto& dir = engine->Loader().ContentDir();
  if (GetState().loadedFrom == dir) return;
  if (Result<void> loaded = AudioClips::Load(dir); !loaded.ok()) core::Log::Error(loaded.Error());
}

}  // namespace

Result<void> AudioClips::Load(const std::filesystem::path& contentDir) {
  State& s = GetState();
  s.clips.clear();
  s.loadedFrom = contentDir;
  std::filesystem::path file = contentDir / LIST_FILE;
  Result<json> doc = core::SceneLoader::ReadJson(file);
  if (!doc.ok()) return Fail(doc.Error() + " (no audio clips are known)");
  try {
    s.clips = Parse(*doc, contentDir, file.parent_path());
  } catch (const BadList& e) {
    return Fail(file.string() + ": " + e.what + " (no audio clips are known)");
  }
  return Ok();
}

AudioClipPtr AudioClips::Find(std::string_view name) {
  Follow();
  for (const AudioClipPtr& c : GetState().clips) {
    if (c->name == name) return c;
  }
  return nullptr;
}

const std::vector<AudioClipPtr>& AudioClips::All() {
  Follow();
  return GetState().clips;
}

void AudioClips::Clear() {
  GetState() = State{};
}

}  // namespace pw::platform::audio

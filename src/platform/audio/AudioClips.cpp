// Reading the clips list.
#include "platform/audio/AudioClips.hpp"

#include <algorithm>
#include <cmath>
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
  // Carries its place in the list, built up as the parsers nest, such as "clip "x": synth: layer
  // 0: ". Load() adds the file's path in front.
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
  // The test is written as not-above-zero, so that NaN, for which every comparison is false, would
  // be refused too.
  if (!v.is_number() || !(v.get<double>() > 0))
    throw BadList{where + "\"" + key + "\" must be a positive number"};
  if (!(v.get<double>() <= max))
    throw BadList{where + "\"" + key + "\": " + v.dump() + " is above the limit of " +
                  std::to_string(static_cast<int>(max)) + " " + unit};
  return static_cast<float>(v.get<double>());
}
// Chooses the limit by key, so a new key measured in seconds must be added to this test. The key
// must be present in e, because indexing a const json object with a missing key is undefined;
// callers check or iterate first.
float PositiveNumber(const json& e, const char* key, const std::string& where) {
  const std::string_view k(key);
  const bool seconds = k == "length" || k == "noteLength" || k == "hold";
  return PositiveNumber(e[key], key, where, seconds ? MAX_CLIP_SECONDS : MAX_HZ,
                        seconds ? "seconds" : "Hz");
}

/// Seconds of an envelope, or a cut-off in Hz: 0 or more, within the limits above.
float NonNegativeNumber(const json& v, const char* key, const std::string& where) {
  // Zero is allowed here, unlike in PositiveNumber, because a decay or cut-off of 0 means there is
  // none.
  if (!v.is_number() || !(v.get<double>() >= 0))
    throw BadList{where + "\"" + key + "\" must be a number of 0 or more"};
  const bool hz = std::string_view(key) == "cutoff";
  if (!(v.get<double>() <= (hz ? MAX_HZ : MAX_CLIP_SECONDS)))
    throw BadList{where + "\"" + key + "\": " + v.dump() + " is above the limit of " +
                  std::to_string(static_cast<int>(hz ? MAX_HZ : MAX_CLIP_SECONDS)) +
                  (hz ? " Hz" : " seconds")};
  return static_cast<float>(v.get<double>());
}

float Volume(const json& v, const std::string& where) {
  if (!v.is_number() || !(v.get<double>() >= 0 && v.get<double>() <= 1))
    throw BadList{where + "\"volume\" must be a number from 0 to 1"};
  return static_cast<float>(v.get<double>());
}

std::vector<float> Harmonics(const json& v, const std::string& where) {
  std::vector<float> out;
  if (!v.is_array()) throw BadList{where + "\"harmonics\" must be a list of numbers 0 to 1"};
  for (const json& h : v) {
    // An empty list passes and leaves a plain wave with no extra partials.
    if (!h.is_number() || !(h.get<float>() >= 0) || h.get<float>() > 1)
      throw BadList{where + "\"harmonics\" must be a list of numbers 0 to 1"};
    out.push_back(h.get<float>());
  }
  return out;
}

Wave ParseWave(const json& v, const std::string& where, bool drums) {
  static const std::pair<const char*, Wave> WAVES[] = {
      {"sine", Wave::Sine}, {"square", Wave::Square}, {"triangle", Wave::Triangle},
      {"saw", Wave::Saw},   {"noise", Wave::Noise},   {"drums", Wave::Drums}};
  if (v.is_string()) {
    for (const auto& [name, wave] : WAVES) {
      // When drums is false the name "drums" matches no entry and falls through to the error, so
      // only a song's track can have that wave.
      if (v.get<std::string>() == name && (drums || wave != Wave::Drums)) return wave;
    }
  }
  throw BadList{where + "\"wave\" must be sine, square, triangle, saw or noise" +
                (drums ? std::string(" (or drums in a song)") : std::string())};
}

/// "A4" is 440 Hz; "C#5", "Bb3"; octaves 0 to 8.
std::optional<float> NoteHz(std::string_view name) {
  static const int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
  // The table is indexed by letter from A, but counts semitones from C, where octaves begin: A
  // gives 9, B gives 11 and C gives 0.
  int semitone = SEMITONES[name[0] - 'A'];
  std::size_t i = 1;
  // The size check above guarantees that this second character exists.
  if (name[i] == '#') {
    semitone++;
    i++;
  } else if (name[i] == 'b') {
    semitone--;
    i++;
  }
  // Exactly one character, the octave digit, may remain. The length is tested first, so "A#" is
  // refused before name[i] would read past its end.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return std::nullopt;
  const int octave = name[i] - '0';
  // Semitones from A4, which is 9 above C4. "C#5" gives 12 + 1 - 9 = 4, about 554.4 Hz; "Bb3"
  // gives -12 + 10 - 9 = -11, about 233.1 Hz. "Cb4" has semitone -1 and gives -10, the same as
  // "B3".
  const int fromA4 = (octave - 4) * 12 + semitone - 9;
  return 440.0f * std::pow(2.0f, static_cast<float>(fromA4) / 12.0f);
}

/// A bar: steps separated by spaces; a note name, "-" to hold the note before on, "." to
/// rest; on a drum track the letters k (kick), s (snare) and h (hat) in any mix, or ".".
std::vector<SongStep> ParseBar(const json& v, bool drums, int steps, const std::string& where) {
  if (!v.is_string()) throw BadList{where + "each bar must be a string of steps"};
  std::vector<SongStep> out;
  std::string text = v.get<std::string>();
  std::size_t i = 0;
  while (i < text.size()) {
    // Runs of spaces are skipped, so bars may be padded to line up and a token is never empty.
    // Only the space separates: a tab would become part of a token.
    if (text[i] == ' ') {
      i++;
      continue;
    }
    std::size_t j = text.find(' ', i);
    if (j == std::string::npos) j = text.size();
    std::string_view token(text.data() + i, j - i);
    i = j;
    SongStep step;
    if (token == ".") {
      step.kind = SongStep::Rest;
    } else if (token == "-") {
      // A drum hit has nothing to hold, so "-" on a drum track is a rest.
      step.kind = drums ? SongStep::Rest : SongStep::Hold;
    } else if (drums) {
      step.kind = SongStep::Note;
      // Letters are combined as bits, so "ks" gives 1 | 2 = 3, their order does not matter and a
      // repeated letter changes nothing.
      for (char c : token) {
        if (c == 'k') {
          step.drums |= SongStep::KICK;
        } else if (c == 's') {
          step.drums |= SongStep::SNARE;
        } else if (c == 'h') {
          step.drums |= SongStep::HAT;
        } else {
          throw BadList{where + "\"" + std::string(token) + "\" is not a drum step (k, s, h or .)"};
        }
      }
    } else if (std::optional<float> hz = NoteHz(token)) {
      step.kind = SongStep::Note;
      step.hz = *hz;
    } else {
      throw BadList{where + "\"" + std::string(token) + "\" is not a note (A4, C#5, Bb3, - or .)"};
    }
    out.push_back(step);
  }
  // With 4 beats a bar and 2 steps a beat, each bar must have 8 tokens, counting rests and holds.
  if (static_cast<int>(out.size()) != steps)
    throw BadList{where + "a bar has " + std::to_string(out.size()) + " steps, not " +
                  std::to_string(steps)};
  return out;
}

Song ParseSong(const json& s, const std::string& layerWhere) {
  std::string where = layerWhere + "song: ";
  if (!s.is_object()) throw BadList{where + "expected an object"};
  Song song;
  // The song's own numbers are all read before any track, because ParseBar checks each bar against
  // StepsPerBar(). Tracks are only let through here and parsed below, so the order of keys in the
  // file does not matter.
  for (const auto& [key, value] : s.items()) {
    if (key == "tempo") {
      song.tempo = PositiveNumber(s, "tempo", where);
    } else if (key == "beatsPerBar" || key == "stepsPerBeat" || key == "bars") {
      if (!value.is_number_integer() || value.get<int>() < 1 || value.get<int>() > 256)
        throw BadList{where + "\"" + key + "\" must be a whole number from 1 to 256"};
      (key == "bars"          ? song.bars
       : key == "beatsPerBar" ? song.beatsPerBar
                              : song.stepsPerBeat) = value.get<int>();
    } else if (key == "seed") {
      // Negative and fractional seeds are refused here.
      if (!value.is_number_unsigned()) throw BadList{where + "\"seed\" must be a whole number"};
      song.seed = value.get<std::uint32_t>();
    } else if (key != "tracks") {
      throw BadList{where + "unknown key \"" + key + "\""};
    }
  }
  if (!s.contains("tracks") || !s["tracks"].is_array() || s["tracks"].empty())
    throw BadList{where + "needs a list of \"tracks\""};
  const json& tracks = s["tracks"];
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    // Tracks are numbered from 0 in messages, while the bars below are numbered from 1.
    std::string tw = where + "track " + std::to_string(t) + ": ";
    const json& tj = tracks[t];
    if (!tj.is_object()) throw BadList{tw + "expected an object"};
    SongTrack track;
    // Bars wait until this loop is done, since how a bar is read depends on the track's wave, and
    // "bars" may come before "wave".
    for (const auto& [key, value] : tj.items()) {
      if (key == "wave") {
        track.wave = ParseWave(value, tw, true);
      } else if (key == "volume") {
        track.volume = Volume(value, tw);
      } else if (key == "attack") {
        track.attack = NonNegativeNumber(value, "attack", tw);
      } else if (key == "decay") {
        track.decay = NonNegativeNumber(value, "decay", tw);
      } else if (key == "release") {
        track.release = NonNegativeNumber(value, "release", tw);
      } else if (key == "cutoff") {
        track.cutoffHz = NonNegativeNumber(value, "cutoff", tw);
      } else if (key == "harmonics") {
        track.harmonics = Harmonics(value, tw);
      } else if (key != "bars") {
        throw BadList{tw + "unknown key \"" + key + "\""};
      }
    }
    if (!tj.contains("bars") || !tj["bars"].is_array() || tj["bars"].empty())
      throw BadList{tw + "needs a list of \"bars\""};
    for (const json& bar : tj["bars"]) {
      track.bars.push_back(ParseBar(bar, track.wave == Wave::Drums, song.StepsPerBar(),
                                    tw + "bar " + std::to_string(track.bars.size() + 1) + ": "));
    }
    song.tracks.push_back(std::move(track));
  }
  return song;
}

SynthRecipe ParseLayer(const json& s, const std::string& where) {
  if (!s.is_object()) throw BadList{where + "expected an object"};
  SynthRecipe r;
  if (s.contains("song")) {
    // The recipe's other fields do not count for a song, so a key beside it is refused instead of
    // being silently ignored.
    if (s.size() != 1) throw BadList{where + "a \"song\" layer holds nothing else"};
    r.song = ParseSong(s["song"], where);
    return r;
  }
  for (const auto& [key, value] : s.items()) {
    if (key == "wave") {
      r.wave = ParseWave(value, where, false);
    } else if (key == "from") {
      r.fromHz = PositiveNumber(s, "from", where);
    } else if (key == "to") {
      r.toHz = PositiveNumber(s, "to", where);
    } else if (key == "volume") {
      r.volume = Volume(value, where);
    } else if (key == "notes") {
      if (!value.is_array() || value.empty()) throw BadList{where + "\"notes\" must be a list"};
      for (const json& n : value) {
        // Checked here as well as in PositiveNumber, so that the message speaks of the list's
        // entries and names their unit.
        if (!n.is_number() || !(n.get<double>() > 0))
          throw BadList{where + "\"notes\" must be positive numbers (Hz)"};
        r.notes.push_back(PositiveNumber(n, "notes", where, MAX_HZ, "Hz"));
      }
    } else if (key == "noteLength") {
      r.noteLength = PositiveNumber(s, "noteLength", where);
    } else if (key == "hold") {
      // An explicit 0 is refused. Leaving the key out keeps the default of 0, which stands for
      // noteLength.
      r.hold = PositiveNumber(s, "hold", where);
    } else if (key == "attack") {
      r.attack = NonNegativeNumber(value, "attack", where);
    } else if (key == "decay") {
      r.decay = NonNegativeNumber(value, "decay", where);
    } else if (key == "release") {
      r.release = NonNegativeNumber(value, "release", where);
    } else if (key == "harmonics") {
      r.harmonics = Harmonics(value, where);
    } else {
      throw BadList{where + "unknown key \"" + key + "\""};
    }
  }
  // Tested after the loop, when all keys have been seen. A slide needs its start frequency, while
  // notes bring their own.
  if (!s.contains("from") && r.notes.empty())
    throw BadList{where + "needs \"from\" (Hz) or \"notes\""};
  // Without "to" the tone is steady: "from": 880 gives 880 to 880, where the default would have
  // made it slide down to 440.
  if (!s.contains("to")) r.toHz = r.fromHz;
  return r;
}

/// A layer, or a list of layers to mix.
std::vector<SynthRecipe> ParseSynth(const json& s, const std::string& clipWhere) {
  std::string where = clipWhere + "synth: ";
  std::vector<SynthRecipe> layers;
  // A lone object is treated as a list of one layer, without a layer number in its messages.
  if (s.is_array()) {
    if (s.empty()) throw BadList{where + "an empty list of layers"};
    for (std::size_t i = 0; i < s.size(); ++i)
      layers.push_back(ParseLayer(s[i], where + "layer " + std::to_string(i) + ": "));
  } else {
    layers.push_back(ParseLayer(s, where));
  }
  return layers;
}

/// Throws BadList.
std::vector<AudioClipPtr> Parse(const json& doc, const std::filesystem::path& contentDir,
                                const std::filesystem::path& dir) {
  // The list is taken whole or not at all: the first mistake throws, and the clips parsed up to
  // then are dropped with out.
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
    // Find() returns the first match, so a second clip of the same name could never be reached.
    if (!names.insert(clip->name).second) throw BadList{where + "named twice"};
    for (const auto& [key, value] : e.items()) {
      if (key != "name" && key != "length" && key != "synth" && key != "file" && key != "loop")
        throw BadList{where + "unknown key \"" + key + "\""};
    }
    if (e.contains("loop")) {
      if (!e["loop"].is_boolean()) throw BadList{where + "\"loop\" must be true or false"};
      clip->loop = e["loop"].get<bool>();
    }
    bool hasFile = e.contains("file");
    // The two flags are equal both when neither key is given and when both are, so this one test
    // refuses either case.
    if (hasFile == e.contains("synth"))
      throw BadList{where + "needs either a \"file\" or a \"synth\""};
    if (hasFile) {
      if (!e["file"].is_string() || e["file"].get<std::string>().empty())
        throw BadList{where + "\"file\" must be a non-empty string"};
      clip->file = e["file"].get<std::string>();
      // The file is resolved from the list's own folder and checked against the content folder.
      // The clip keeps the relative name as written, not the resolved path.
      core::Result<std::filesystem::path> inside = core::ContentFile(contentDir, dir, clip->file);
      if (!inside.ok()) throw BadList{where + "\"file\": " + inside.Error()};
      std::error_code ec;
      // The error_code form does not throw on a file system error, which Load() would not catch;
      // such an error counts as no file.
      if (!std::filesystem::is_regular_file(dir / clip->file, ec))
        throw BadList{where + "no file " + (dir / clip->file).string()};
    } else {
      clip->synth = ParseSynth(e["synth"], where);
    }
    // A song sets the length: one period of its loop.
    float songLength = 0;
    // The longest song layer decides. At tempo 120, with 2 steps a beat, 4 beats a bar and 16
    // bars, a step is 0.25 s and the song 128 steps, or 32 s. File clips have no layers and stay
    // at 0.
    for (const SynthRecipe& layer : clip->synth) {
      if (layer.song) songLength = std::max(songLength, layer.song->Length());
    }
    if (songLength > MAX_CLIP_SECONDS)
      throw BadList{where + "the song lasts " + std::to_string(static_cast<int>(songLength)) +
                    " s, above the limit of " + std::to_string(static_cast<int>(MAX_CLIP_SECONDS)) +
                    " seconds"};
    if (e.contains("length")) {
      clip->length = PositiveNumber(e, "length", where);
      // The tolerance of a millisecond allows for a length rounded in the file and for float
      // arithmetic.
      if (songLength > 0 && std::abs(clip->length - songLength) > 0.001f)
        throw BadList{where + "\"length\" must be the song's " + std::to_string(songLength) +
                      " s, or left out"};
    } else if (songLength > 0) {
      clip->length = songLength;
    } else {
      // This covers file clips as well: the sound file is not opened here to measure it, so the
      // list must state its length.
      throw BadList{where + "needs a \"length\" (seconds)"};
    }
    out.push_back(std::move(clip));
  }
  return out;
}

/// Reads the running engine's list when it has not been read from that folder yet.
void Follow() {
  core::Engine* engine = core::Engine::Current();
  // With no engine running, the list stays as it is, so one read by a direct Load() can still be
  // used.
  if (engine == nullptr) return;
  const auto& dir = engine->Loader().ContentDir();
  // An unset loadedFrom differs from every path, so the first look-up under an engine reads the
  // list, and a change of content folder reads it anew.
  if (GetState().loadedFrom == dir) return;
  if (Result<void> loaded = AudioClips::Load(dir); !loaded.ok()) core::Log::Error(loaded.Error());
}

}  // namespace

Result<void> AudioClips::Load(const std::filesystem::path& contentDir) {
  State& s = GetState();
  // The old list goes before reading starts, so a failed load leaves none of the previous folder's
  // clips to be found. Sources that hold one keep it alive through their shared pointer.
  s.clips.clear();
  // Recorded before the outcome is known, so that Follow() does not read a broken list again, and
  // log its error again, at each look-up.
  s.loadedFrom = contentDir;
  std::filesystem::path file = contentDir / LIST_FILE;
  Result<json> doc = core::SceneLoader::ReadJson(file);
  if (!doc.ok()) return Fail(doc.Error() + " (no audio clips are known)");
  try {
    // Assigned only when Parse() returns; if it throws, the list stays empty.
    s.clips = Parse(*doc, contentDir, file.parent_path());
  } catch (const BadList& e) {
    return Fail(file.string() + ": " + e.what + " (no audio clips are known)");
  }
  return Ok();
}

// Returns null for an unknown name and leaves it to the caller to report. The pointer shares
// ownership, so it stays valid after a later Load() or Clear().
AudioClipPtr AudioClips::Find(std::string_view name) {
  Follow();
  for (const AudioClipPtr& c : GetState().clips) {
    if (c->name == name) return c;
  }
  return nullptr;
}

// Returns the shared list itself, not a copy, so a later Load() or Clear() changes it and
// invalidates iterators into it. Even Find() can cause that, through Follow(), when the content
// folder has changed.
const std::vector<AudioClipPtr>& AudioClips::All() {
  Follow();
  return GetState().clips;
}

void AudioClips::Clear() {
  // Forgets the folder as well as the clips, so the next Find() or All() under an engine reads the
  // list again.
  GetState() = State{};
}

}  // namespace pw::platform::audio

// Replay files: writing a run as it goes, reading one back with one-line refusals, and
// the state hash both ends print.
#include "platform/app/Replay.hpp"

#include "platform/app/StampedPath.hpp"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Overloaded.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/DeviceInput.hpp"
#include "platform/prefs/AtomicWrite.hpp"
#include "platform/render/Screen.hpp"
#include "platform/ui/Canvas.hpp"

namespace pw::platform::app {

using core::Fail;
using core::Log;
using core::Ok;
using core::Result;
using input::InputEvent;
using nlohmann::json;

namespace {

// Turns a run into JSON lines and back, and condenses its state into a hash. On the recording side
// the constructor writes the header, then each frame goes BeginFrame, Add, EndFrame, with
// TappingSource calling Add for what the devices write during a poll. Lines collect in memory and,
// if there is one, in the open file. On the reading side ParseReplay checks every line through
// ReadHeader and InputReader, and ReplaySource hands the result out as NextFrame, then Poll, once
// per frame. InputJson and InputReader describe the same lists from both ends, so a change to one
// needs the same change in the other.
constexpr const char* MAGIC = "paperwing";

// The order of the five values is part of the format. The header stores the list as it is, and a
// "screen" input puts its kind in front, which makes these indices 1 to 5 in InputReader.
json ScreenJson(const ReplayScreen& s) {
  return json::array({s.canvasWidth, s.canvasHeight, s.width, s.height, s.fullscreen});
}

// InputReader finds values by position, so neither the order nor the count of a list may change
// alone. Coordinates widen from float to double without loss and narrow back to the same float on
// reading.
json InputJson(const ReplayInput& input) {
  return std::visit(
      core::Overloaded{
          [](const InputEvent& e) -> json {
            switch (e.kind) {
              case InputEvent::Kind::Key:
                return {"key", e.key, e.down ? 1 : 0};
              case InputEvent::Kind::MouseMove:
                return {"move", e.x, e.y, e.z, e.w};
              case InputEvent::Kind::MouseButton:
                return {"button", e.id, e.down ? 1 : 0};
              case InputEvent::Kind::Wheel:
                return {"wheel", e.x, e.y};
              case InputEvent::Kind::Touch:
                return {"touch", e.id, e.x, e.y, static_cast<int>(e.touchPhase)};
              case InputEvent::Kind::Pointer:
                return {"pointer", e.id, static_cast<int>(e.pointerPhase), e.x, e.y};
              case InputEvent::Kind::CancelPointers:
                return json::array({"cancel"});
              case InputEvent::Kind::Acceleration:
                return {"tilt", e.x, e.y, e.z};
              case InputEvent::Kind::PadConnected:
                return {"pad", e.pad, e.down ? 1 : 0};
              case InputEvent::Kind::PadAxis:
                return {"axis", e.pad, static_cast<int>(e.axis), e.x};
              case InputEvent::Kind::PadButton:
                return {"padbutton", e.pad, static_cast<int>(e.button), e.down ? 1 : 0};
            }
            // Reached when the kind matches none of the cases, as the switch has no default.
            // InputReader reads such a line as CancelPointers.
            return json::array({"cancel"});
          },
          [](const ReplayFocus& f) -> json {
            return {"focus", f.focused ? 1 : 0};
          },
          [](const ReplayScreen& s) -> json {
            json line = ScreenJson(s);
            line.insert(line.begin(), "screen");
            return line;
          },
      },
      input);
}

/// Reads one input of a frame line, or what is wrong with it.
class InputReader {
 public:
  // Keeps a reference, so the JSON value must outlive the reader. Both callers hold it in a local
  // value while they read.
  explicit InputReader(const json& item) : _item(item) {}

  Result<ReplayInput> Read() {
    if (!_item.is_array() || _item.empty() || !_item[0].is_string()) {
      return Fail("an input must be a list starting with its kind");
    }
    const std::string kind = _item[0].get<std::string>();
    InputEvent e;
    if (kind == "key") {
      if (!Count(3) || !_item[1].is_string()) return Bad(kind);
      e.kind = InputEvent::Kind::Key;
      e.key = _item[1].get<std::string>();
      e.down = Flag(2);
    } else if (kind == "move") {
      if (!Count(5) || !Floats(1, 4)) return Bad(kind);
      e.kind = InputEvent::Kind::MouseMove;
      e.x = F(1), e.y = F(2), e.z = F(3), e.w = F(4);
    } else if (kind == "button") {
      if (!Count(3) || !Int(1, 0, 64)) return Bad(kind);
      e.kind = InputEvent::Kind::MouseButton;
      e.id = I(1);
      e.down = Flag(2);
    } else if (kind == "wheel") {
      if (!Count(3) || !Floats(1, 2)) return Bad(kind);
      e.kind = InputEvent::Kind::Wheel;
      e.x = F(1), e.y = F(2);
    } else if (kind == "touch") {
      // The phase is held to 0 to 4 before the cast below, so ["touch",1,5,5,9] is refused instead
      // of becoming an enum value without a name.
      if (!Count(5) || !Int(1) || !Floats(2, 2) || !Int(4, 0, 4)) return Bad(kind);
      e.kind = InputEvent::Kind::Touch;
      e.id = I(1), e.x = F(2), e.y = F(3);
      e.touchPhase = static_cast<input::TouchPhase>(I(4));
    } else if (kind == "pointer") {
      // The phase stands before the coordinates here, while "touch" has it last, so the floats
      // start at index 3.
      if (!Count(5) || !Int(1) || !Int(2, 0, 3) || !Floats(3, 2)) return Bad(kind);
      e.kind = InputEvent::Kind::Pointer;
      e.id = I(1), e.x = F(3), e.y = F(4);
      e.pointerPhase = static_cast<input::PointerPhase>(I(2));
    } else if (kind == "cancel") {
      if (!Count(1)) return Bad(kind);
      e.kind = InputEvent::Kind::CancelPointers;
    } else if (kind == "tilt") {
      if (!Count(4) || !Floats(1, 3)) return Bad(kind);
      e.kind = InputEvent::Kind::Acceleration;
      e.x = F(1), e.y = F(2), e.z = F(3);
    } else if (kind == "pad") {
      if (!Count(3) || !Int(1, 0, 64)) return Bad(kind);
      e.kind = InputEvent::Kind::PadConnected;
      e.pad = I(1);
      e.down = Flag(2);
    } else if (kind == "axis") {
      // The upper bound comes from the enum's count, so a new axis widens the accepted range by
      // itself. Its number is its place in the enum, and reordering the enum would change what
      // recorded files mean.
      if (!Count(4) || !Int(1, 0, 64) || !Int(2, 0, input::GAMEPAD_AXIS_COUNT - 1) ||
          !Floats(3, 1)) {
        return Bad(kind);
      }
      e.kind = InputEvent::Kind::PadAxis;
      e.pad = I(1), e.x = F(3);
      e.axis = static_cast<input::GamepadAxis>(I(2));
    } else if (kind == "padbutton") {
      if (!Count(4) || !Int(1, 0, 64) || !Int(2, 0, input::GAMEPAD_BUTTON_COUNT - 1)) {
        return Bad(kind);
      }
      e.kind = InputEvent::Kind::PadButton;
      e.pad = I(1), e.down = Flag(3);
      e.button = static_cast<input::GamepadButton>(I(2));
    } else if (kind == "focus") {
      if (!Count(2)) return Bad(kind);
      // Focus and screen are variant members of their own, not InputEvents, so they return here
      // instead of falling through to the shared return at the end.
      return ReplayInput{ReplayFocus{Flag(1)}};
    } else if (kind == "screen") {
      // Sizes start at 1: a screen or canvas of zero width or height is refused before ApplyScreen
      // can see it.
      if (!Count(6) || !Int(1, 1, 65536) || !Int(2, 1, 65536) || !Int(3, 1, 65536) ||
          !Int(4, 1, 65536)) {
        return Bad(kind);
      }
      return ReplayInput{ReplayScreen{I(1), I(2), I(3), I(4), Flag(5)}};
    } else {
      return Fail("unknown input \"" + kind + "\"");
    }
    return ReplayInput{e};
  }

 private:
  // The count includes the kind itself: ["key","W",1] has 3.
  bool Count(std::size_t n) const { return _item.size() == n; }
  bool Floats(std::size_t from, std::size_t n) const {
    for (std::size_t i = from; i < from + n; ++i) {
      if (!_item[i].is_number()) return false;
      const double d = _item[i].get<double>();
      // Converting a double beyond float's range to float is undefined, so 1e39, a fine double, is
      // refused here before F casts it.
      if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    }
    return true;
  }
  bool Int(std::size_t i, std::int64_t low = std::numeric_limits<int>::min(),
           std::int64_t high = std::numeric_limits<int>::max()) const {
    if (!_item[i].is_number_integer()) return false;
    // The parser stores whole numbers of 0 or more as unsigned. Those above the int64 range would
    // turn negative in the conversion below: 18446744073709551615 would become -1 and pass the
    // default lower bound. Comparing as unsigned first stops that, and relies on high not being
    // negative.
    if (_item[i].is_number_unsigned() &&
        _item[i].get<std::uint64_t>() > static_cast<std::uint64_t>(high)) {
      return false;
    }
    const std::int64_t v = _item[i].get<std::int64_t>();
    return v >= low && v <= high;
  }
  // Takes both forms the writer uses: 1 or 0 for "down" and "focus", true or false for full
  // screen. A value of another type reads as false and is not refused.
  bool Flag(std::size_t i) const {
    return _item[i].is_number_integer() ? _item[i].get<std::int64_t>() != 0
                                        : _item[i].is_boolean() && _item[i].get<bool>();
  }
  float F(std::size_t i) const { return static_cast<float>(_item[i].get<double>()); }
  int I(std::size_t i) const { return static_cast<int>(_item[i].get<std::int64_t>()); }
  Result<ReplayInput> Bad(const std::string& kind) const {
    return Fail("a \"" + kind + "\" input with values out of place or range");
  }
  const json& _item;
};

std::optional<json> ParseLine(std::string_view line) {
  try {
    // With exceptions turned off, bad text comes back as a discarded value, and the caller can
    // name the line in its refusal.
    json value = json::parse(line, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
  } catch (const json::exception&) {
    return std::nullopt;
  }
}

// Checks the format version before the other fields, so a newer file is refused for being newer
// and not for some field it lacks. Each key is tested with contains before it is indexed, because
// indexing a const JSON object with an absent key is undefined.
Result<ReplayHeader> ReadHeader(const json& h) {
  if (!h.is_object() || !h.contains("replay") || h["replay"] != MAGIC || !h.contains("version")) {
    return Fail("not a Paperwing replay (no {\"replay\": \"paperwing\", \"version\": ...} line)");
  }
  if (!h["version"].is_number_integer() || h["version"].get<std::int64_t>() < 1) {
    return Fail("\"version\" must be a whole number 1 or more");
  }
  if (h["version"].get<std::int64_t>() > REPLAY_VERSION) {
    return Fail("written in replay format " + h["version"].dump() +
                ", newer than this game reads (" + std::to_string(REPLAY_VERSION) + ")");
  }
  ReplayHeader out;
  // A switch of the run: true or false, its default when the line leaves it out.
  std::string wrongSwitch;
  auto flag = [&h, &wrongSwitch](const char* key, bool fallback) {
    if (!h.contains(key)) return fallback;
    if (!h[key].is_boolean()) {
      // Keeps the first wrong switch and carries on; the refusal comes once the last switch,
      // "focus", has been read. With "touch":1 and "focus":0 the error names "touch".
      if (wrongSwitch.empty()) wrongSwitch = key;
      return fallback;
    }
    return h[key].get<bool>();
  };
  if (!h.contains("game") || !h["game"].is_string()) return Fail("no \"game\" version");
  out.game = h["game"].get<std::string>();
  // The version must match exactly, older or newer, since another build may simulate the same
  // inputs differently.
  if (out.game != PW_VERSION) {
    return Fail("recorded by Paperwing " + out.game +
                ", not this version (" PW_VERSION "): it would not play back the same");
  }
  // A parsed 7 counts as unsigned; -7 and 7.0 do not and are refused.
  if (!h.contains("seed") || !h["seed"].is_number_unsigned()) {
    return Fail("\"seed\" must be a whole number 0 or more");
  }
  out.seed = h["seed"].get<std::uint64_t>();
  // HeaderLine writes null for a scene or level that was not set, so a value of another type means
  // "not given" and leaves the optional empty.
  if (h.contains("scene") && h["scene"].is_string()) out.scene = h["scene"].get<std::string>();
  if (h.contains("level") && h["level"].is_number_integer()) {
    const std::int64_t level = h["level"].get<std::int64_t>();
    if (level < 0 || level > 10000) return Fail("\"level\" out of range");
    out.level = static_cast<int>(level);
  }
  out.autopilot = flag("autopilot", false);
  out.window = flag("window", false);
  if (h.contains("platform")) {
    const std::optional<core::RuntimePlatform> platform =
        h["platform"].is_string()
            ? core::Application::PlatformNamed(h["platform"].get<std::string>())
            : std::nullopt;
    if (!platform) return Fail("\"platform\" must be \"desktop\", \"android\" or \"ios\"");
    out.platform = *platform;
  }
  out.touch = flag("touch", false);
  if (!h.contains("screen")) return Fail("no \"screen\"");
  if (!h["screen"].is_array()) {
    return Fail("\"screen\" must be [canvas width, canvas height, width, height, full screen]");
  }
  // Borrows the check of the "screen" input: [1280,720,1280,720,false] gets "screen" put in front
  // of a copy and goes through InputReader, so header and frames accept the same sizes.
  json screen = h["screen"];
  screen.insert(screen.begin(), "screen");
  Result<ReplayInput> read = InputReader(screen).Read();
  if (!read.ok() || !std::holds_alternative<ReplayScreen>(*read)) {
    return Fail("\"screen\" must be [canvas width, canvas height, width, height, full screen]");
  }
  out.screen = std::get<ReplayScreen>(*read);
  out.focus = flag("focus", true);
  if (!wrongSwitch.empty()) return Fail("\"" + wrongSwitch + "\" must be true or false");
  if (h.contains("clock")) {
    if (!h["clock"].is_number_integer()) return Fail("\"clock\" must be whole seconds");
    out.clock = h["clock"].get<std::int64_t>();
  }
  if (h.contains("locales") && h["locales"].is_array()) {
    for (const json& l : h["locales"]) {
      if (l.is_string()) out.locales.push_back(l.get<std::string>());
    }
  }
  if (!h.contains("prefs") || !h["prefs"].is_string()) return Fail("no \"prefs\" text");
  out.prefs = h["prefs"].get<std::string>();
  // A null script is passed over, but an object needs both texts. Name and text are therefore
  // either both set or both empty after reading.
  if (h.contains("script") && h["script"].is_object()) {
    const json& s = h["script"];
    if (!s.contains("name") || !s["name"].is_string() || !s.contains("text") ||
        !s["text"].is_string()) {
      return Fail("\"script\" must be {\"name\": ..., \"text\": ...}");
    }
    out.scriptName = s["name"].get<std::string>();
    out.scriptText = s["text"].get<std::string>();
  }
  return out;
}

}  // namespace

ReplayScreen CurrentScreen() {
  return {ui::Canvas::ScreenWidth(), ui::Canvas::ScreenHeight(), render::Screen::Width(),
          render::Screen::Height(), render::Screen::FullScreen()};
}

void ApplyScreen(const ReplayScreen& screen) {
  ui::Canvas::SetScreenSize(screen.canvasWidth, screen.canvasHeight);
  render::Screen::SetResolution(screen.width, screen.height, screen.fullscreen);
}

// Folds the values one after another into a running 64-bit value, so their order counts as much as
// their content. Scene objects go in as Objects() lists them: the same objects in another order
// give another hash.
std::string StateHash(core::Engine& engine,
                      const std::function<void(const std::function<void(double)>&)>& gameState) {
  std::uint64_t h = 1469598103934665603ull;
  auto bytes = [&h](const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
      h ^= p[i];
      h *= 1099511628211ull;
    }
  };
  // Hashes the bytes of the double and not a rounded value, so a difference in the last bit
  // changes the result, and so does 0.0 against -0.0.
  auto number = [&bytes](double v) { bytes(&v, sizeof v); };
  // The extra byte is the string's closing zero. It separates neighbours: without it the names
  // "ab", "c" and "a", "bc" would feed the same bytes.
  auto text = [&bytes](const std::string& s) { bytes(s.data(), s.size() + 1); };
  number(static_cast<double>(core::Time::FrameCount()));
  number(core::Time::ScaledTimeExact());
  number(core::Time::RealTimeExact());
  if (core::Scene* scene = engine.ActiveScene()) {
    text(scene->Name());
    for (const auto& object : scene->Objects()) {
      text(object->Name());
      number(object->ActiveInHierarchy() ? 1 : 0);
      const core::Transform& t = object->GetTransform();
      const math::Vec3 p = t.Position();
      const math::Quat q = t.Rotation();
      for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) number(v);
    }
  }
  // The game gets the number function itself and adds its values through it, after the scene's. An
  // empty function adds nothing.
  if (gameState) gameState(number);
  char out[17];
  // Leading zeros are kept, because ParseReplay accepts exactly 16 digits; the 17th char is the
  // terminator.
  std::snprintf(out, sizeof out, "%016" PRIx64, h);
  return out;
}

Result<Replay> ParseReplay(std::string_view text, const std::string& name) {
  Replay replay;
  std::size_t lineNumber = 0;
  bool ended = false;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // The last line may lack its newline. start then moves past the end of the text and the loop
    // stops.
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    lineNumber++;
    const std::string where = name + ":" + std::to_string(lineNumber) + ": ";
    if (line.empty()) continue;
    if (ended) return Fail(where + "a line after the end line");
    std::optional<json> value = ParseLine(line);
    if (!value) return Fail(where + "not a JSON line");
    if (lineNumber == 1) {
      Result<ReplayHeader> header = ReadHeader(*value);
      if (!header.ok()) return Fail(where + header.Error());
      replay.header = std::move(*header);
      continue;
    }
    if (!value->is_object()) return Fail(where + "expected a frame or the end line");
    if (value->contains("end")) {
      const json& frames = (*value)["end"];
      const json hash = value->value("hash", json());
      // The count reveals lines lost in the middle of a file, which would otherwise still parse:
      // with "end":1200 and 1199 frame lines the replay is refused.
      if (!frames.is_number_unsigned() || frames.get<std::uint64_t>() != replay.frames.size()) {
        return Fail(where + "the end line counts " + frames.dump() + " frames, the file has " +
                    std::to_string(replay.frames.size()));
      }
      if (!hash.is_string() || hash.get<std::string>().size() != 16 ||
          hash.get<std::string>().find_first_not_of("0123456789abcdef") != std::string::npos) {
        return Fail(where + "\"hash\" must be 16 hex digits");
      }
      replay.hash = hash.get<std::string>();
      ended = true;
      continue;
    }
    ReplayFrame frame;
    // A missing "dt" becomes null here and fails is_number, which has to be tested first because
    // get<double> throws on null.
    const json dt = value->value("dt", json());
    if (!dt.is_number() || !std::isfinite(dt.get<double>()) || dt.get<double>() < 0 ||
        dt.get<double>() > 3600) {
      return Fail(where + "\"dt\" must be a time step in seconds, 0 to 3600");
    }
    frame.dt = dt.get<double>();
    if (value->contains("in")) {
      const json& inputs = (*value)["in"];
      if (!inputs.is_array()) return Fail(where + "\"in\" must be a list of inputs");
      for (std::size_t i = 0; i < inputs.size(); ++i) {
        Result<ReplayInput> input = InputReader(inputs[i]).Read();
        if (!input.ok()) return Fail(where + "input " + std::to_string(i) + ": " + input.Error());
        frame.inputs.push_back(std::move(*input));
      }
    }
    // "dt" is known to be present by now, so the size alone reveals a stray key:
    // {"dt":0.016,"in":[],"x":1} has 3 keys where 2 are allowed.
    if (value->size() != (value->contains("in") ? 2u : 1u)) {
      return Fail(where + "a frame line holds \"dt\" and \"in\" only");
    }
    replay.frames.push_back(std::move(frame));
  }
  if (lineNumber == 0) return Fail(name + ": empty: not a Paperwing replay");
  // A run that stopped without Finish leaves a file that ends in this refusal, even if all its
  // frames are whole.
  if (!ended) {
    return Fail(name + ": truncated: no end line after " + std::to_string(replay.frames.size()) +
                " frames");
  }
  return replay;
}

Result<Replay> LoadReplay(const std::filesystem::path& file) {
  // Opened as binary so that the bytes reach the parser as written, without newline translation.
  std::ifstream in(file, std::ios::binary);
  if (!in) return Fail(file.string() + ": cannot read the replay: " + std::strerror(errno));
  std::ostringstream text;
  text << in.rdbuf();
  return ParseReplay(text.str(), file.string());
}

// --- Recording --------------------------------------------------------------------------

namespace {

// Passes polling on to the inner source and copies each event it writes to the recorder. The tap
// carries InputEvents only; changes of focus or screen have to reach the recorder through Add by
// another way. It owns neither object, so both must outlive it.
class TappingSource : public input::DeviceSource {
 public:
  TappingSource(ReplayRecorder& recorder, input::DeviceSource& inner)
      : _recorder(recorder), _inner(inner) {}
  void Poll(input::DeviceInput& device) override {
    device.SetTap([this](const InputEvent& e) { _recorder.Add(e); });
    _inner.Poll(device);
    // Taken off straight after the poll, so that writes by other sources are not recorded as this
    // one's, and no callback holding this pointer stays behind in the device.
    device.SetTap({});
  }

 private:
  ReplayRecorder& _recorder;
  input::DeviceSource& _inner;
};

}  // namespace

namespace {

std::string HeaderLine(const ReplayHeader& header) {
  json h = {{"replay", MAGIC},
            {"version", REPLAY_VERSION},
            {"game", header.game},
            {"seed", header.seed},
            {"autopilot", header.autopilot},
            {"window", header.window},
            {"platform", core::Application::PlatformName(header.platform)},
            {"touch", header.touch},
            {"screen", ScreenJson(header.screen)},
            {"focus", header.focus},
            {"locales", header.locales},
            {"clock", header.clock},
            {"prefs", header.prefs}};
  // Unset values are written as null, which ReadHeader treats like an absent key.
  h["scene"] = header.scene ? json(*header.scene) : json();
  h["level"] = header.level ? json(*header.level) : json();
  h["script"] = header.scriptText
                    ? json{{"name", header.scriptName.value_or("")}, {"text", *header.scriptText}}
                    : json();
  // Preferences, scripts and locales may hold bytes that are not valid UTF-8. The replace handler
  // writes a replacement character for them, where the default would throw in the middle of a
  // recording.
  return h.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

std::string EndLine(std::int64_t frames, const std::string& hash) {
  return json{{"end", frames}, {"hash", hash}}.dump() + "\n";
}

}  // namespace

// The recorder takes over the open file and closes it. A failed write of the header does not show
// here: it sets _failed and comes out in Finish.
Result<std::unique_ptr<ReplayRecorder>> ReplayRecorder::Open(const std::filesystem::path& file,
                                                             const ReplayHeader& header) {
  std::FILE* f = std::fopen(file.string().c_str(), "wb");
  if (f == nullptr) {
    return Fail(file.string() + ": cannot write the replay: " + std::strerror(errno));
  }
  return std::unique_ptr<ReplayRecorder>(new ReplayRecorder(f, file, header));
}

// Without a file, Write only gathers text and Finish returns false, so SaveCopy is the way to get
// the run out.
std::unique_ptr<ReplayRecorder> ReplayRecorder::InMemory(const ReplayHeader& header) {
  return std::unique_ptr<ReplayRecorder>(new ReplayRecorder(nullptr, {}, header));
}

ReplayRecorder::ReplayRecorder(std::FILE* file, std::filesystem::path path,
                               const ReplayHeader& header)
    : _file(file), _path(std::move(path)) {
  // Writing the header in the constructor makes it the first line, whatever is called next.
  Write(HeaderLine(header));
}

ReplayRecorder::~ReplayRecorder() {
  // Closes a file that Finish has not closed. No end line is written here, so such a file reads as
  // truncated.
  if (_file != nullptr) std::fclose(_file);
}

// The whole run stays in _text, with or without a file, so memory grows with its length. A failed
// write is remembered and recording goes on; Finish reports it.
void ReplayRecorder::Write(const std::string& line) {
  _text += line;
  if (_file != nullptr && std::fputs(line.c_str(), _file) < 0) _failed = true;
}

// Drops whatever the last frame held, so an input added before this call is lost: Add belongs
// between BeginFrame and EndFrame.
void ReplayRecorder::BeginFrame(double dt) {
  _frame.dt = dt;
  _frame.inputs.clear();
}

void ReplayRecorder::Add(const ReplayInput& input) {
  _frame.inputs.push_back(input);
}

void ReplayRecorder::EndFrame() {
  // The direct number conversion needs a finite value, so a step that is not finite takes the
  // general path below, even without input.
  if (_frame.inputs.empty() && std::isfinite(_frame.dt)) {
    // Most frames give no input: their line is written as the JSON writer writes it (its
    // own shortest form of the number) without building a JSON value each frame.
    char number[64];
    // to_chars returns the end of the digits and writes no terminator, hence the append by range.
    // A step of 0.016667 gives {"dt":0.016667}.
    char* end = nlohmann::detail::to_chars(number, number + sizeof number, _frame.dt);
    _line.assign("{\"dt\":");
    _line.append(number, end);
    _line.append("}\n");
    Write(_line);
    _frames++;
    return;
  }
  json line = {{"dt", _frame.dt}};
  if (!_frame.inputs.empty()) {
    json inputs = json::array();
    for (const ReplayInput& input : _frame.inputs) inputs.push_back(InputJson(input));
    line["in"] = std::move(inputs);
  }
  Write(line.dump(-1, ' ', false, json::error_handler_t::replace) + "\n");
  _frames++;
}

// The count comes from the caller and must equal the frame lines written, or ParseReplay refuses
// the file. A second call finds no open file and returns false.
bool ReplayRecorder::Finish(std::int64_t frames, const std::string& hash) {
  if (_file == nullptr) return false;
  // Goes straight to the file, not through Write, so _text stays without an end line and SaveCopy
  // can still add its own.
  if (std::fputs(EndLine(frames, hash).c_str(), _file) < 0) _failed = true;
  // Buffered data may only reach the disk on closing, so a full disk can show up here for the
  // first time.
  if (std::fclose(_file) != 0) _failed = true;
  _file = nullptr;
  if (_failed) {
    Log::Error(_path.string() + ": the replay could not be written whole");
    return false;
  }
  return true;
}

// Joins the end line to a copy of the text and leaves the recorder as it was, so it can be called
// repeatedly during a run. A frame that has begun but not ended is in neither the text nor the
// count; the hash should belong to the last ended frame.
Result<void> ReplayRecorder::SaveCopy(const std::filesystem::path& file,
                                      const std::string& hash) const {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return Fail("cannot make " + file.parent_path().string() + ": " + ec.message());
  prefs::WriteResult written = prefs::WriteFileAtomically(file, _text + EndLine(_frames, hash));
  if (written.status == prefs::WriteStatus::Failed) return Fail(written.error);
  return Ok();
}

// Drops characters outside the plain set instead of replacing them and stops at 64: "Boss #2"
// becomes "Boss2". Slashes and dots go too, so the label cannot name another folder. A label with
// nothing left becomes "paperwing".
std::filesystem::path NewReplayPath(const std::filesystem::path& dataDir, const std::string& label,
                                    std::time_t now) {
  std::string name;
  for (char c : label) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_';
    if (plain && name.size() < 64) name += c;
  }
  if (name.empty()) name = "paperwing";
  return NewStampedPath(dataDir / "replays", name, ".replay", now);
}

std::unique_ptr<input::DeviceSource> ReplayRecorder::Tapping(input::DeviceSource& source) {
  return std::make_unique<TappingSource>(*this, source);
}

// --- Playing back -----------------------------------------------------------------------

std::optional<double> ReplaySource::NextFrame() {
  if (_next >= _replay.frames.size()) return std::nullopt;
  // Points into the replay's own frame list, so the replay must outlive this source and its frames
  // must not change during playback.
  _current = &_replay.frames[_next++];
  return _current->dt;
}

// Applies the inputs in recorded order, since a focus or screen change may fall between two device
// writes. Focus goes to the engine and not to the device.
void ReplaySource::Poll(input::DeviceInput& device) {
  if (_current == nullptr) return;
  for (const ReplayInput& input : _current->inputs) {
    std::visit(core::Overloaded{
                   [&](const InputEvent& e) { device.Apply(e); },
                   [&](const ReplayFocus& f) { _engine.SetFocus(f.focused); },
                   [&](const ReplayScreen& s) { ApplyScreen(s); },
               },
               input);
  }
  // Marks the frame as used: a second poll before the next NextFrame applies nothing, so no input
  // is played twice.
  _current = nullptr;
}

}  // namespace pw::platform::app

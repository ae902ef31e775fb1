// Reading the bindings file, entry by entry, with one line for each bad entry.
#include "platform/input/InputBindings.hpp"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/core/Log.hpp"
#include "platform/core/SceneLoader.hpp"
#include "platform/input/DeviceInput.hpp"
#include "platform/input/KeyNames.hpp"

namespace pw::platform::input {

using nlohmann::json;

namespace {

/// What is wrong with an entry, and where in it.
struct BadEntry {
  std::string where;
  std::string what;
};

// Every key an entry may have. A new setting must be added here as well as in its reading step, or
// Read rejects the entry as having an unknown key.
constexpr std::string_view ENTRY_KEYS[] = {"axis",        "button",         "keys",  "mouse",
                                           "gamepadAxis", "gamepadButtons", "scale", "invert",
                                           "deadZone",    "threshold"};
// Searched in this order by ReadSource, which also sets the order in which two conflicting sources
// are named in the message.
constexpr std::string_view SOURCE_KEYS[] = {"keys", "mouse", "gamepadAxis", "gamepadButtons"};

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

/// Reads one entry of the "bindings" list; throws BadEntry.
class EntryReader {
 public:
  // Keeps a reference to the entry, not a copy, so the parsed JSON must outlive the reader. Load
  // makes a reader for each entry and drops it straight after Read.
  EntryReader(const json& entry, std::string path) : _entry(entry), _path(std::move(path)) {}

  // The steps depend on their order: ReadName decides between axis and button, which sets the
  // shape ReadSource expects, and ReadSettings needs both the kind and the source to know which
  // settings are allowed. The first problem throws, so an entry reports one problem at most.
  InputBinding Read() {
    if (!_entry.is_object())
      Fail("", "expected an object, as {\"axis\": \"Roll\", \"keys\": {\"positive\": [\"D\"]}}");
    for (const auto& [key, value] : _entry.items()) {
      if (!Contains(ENTRY_KEYS, key)) Fail("", "unknown key " + Quoted(key));
    }
    ReadName();
    ReadSource();
    ReadSettings();
    // Moves the member out, which leaves the reader spent: call Read once per reader.
    return std::move(_binding);
  }

 private:
  template <std::size_t N>
  static bool Contains(const std::string_view (&list)[N], std::string_view key) {
    for (std::string_view k : list) {
      if (k == key) return true;
    }
    return false;
  }

  // Never returns, which the checks in this class rely on: the code after a failed check can take
  // the value as good. A field of "mouse[1]" in entry 2 is reported at "bindings[2].mouse[1]"; an
  // empty field points at the entry as a whole.
  [[noreturn]] void Fail(std::string_view field, std::string what) const {
    throw BadEntry{field.empty() ? _path : _path + "." + std::string(field), std::move(what)};
  }

  void ReadName() {
    bool axis = _entry.contains("axis");
    bool button = _entry.contains("button");
    if (axis && button) Fail("", "has both \"axis\" and \"button\"; an entry feeds one of them");
    if (!axis && !button) Fail("", "needs an \"axis\" or a \"button\" to feed");
    _binding.isButton = button;
    const char* field = button ? "button" : "axis";
    // Looking up a missing key in a const json is not allowed, so the contains checks above have
    // to come first.
    const json& name = _entry[field];
    if (!name.is_string() || name.get_ref<const std::string&>().empty())
      Fail(field, button ? "expected a name, as \"Brakes\"" : "expected a name, as \"Roll\"");
    _binding.name = name.get<std::string>();
  }

  void ReadSource() {
    std::string_view found;
    for (std::string_view source : SOURCE_KEYS) {
      if (!_entry.contains(source)) continue;
      // found still holds the earlier match here, so a second source is refused instead of one
      // silently winning.
      if (!found.empty())
        Fail("", "has two sources, " + Quoted(found) + " and " + Quoted(source) +
                     "; give each source an entry of its own");
      found = source;
    }
    if (found.empty())
      Fail("", "needs a source: \"keys\", \"mouse\", \"gamepadAxis\" or \"gamepadButtons\"");
    const json& value = _entry[std::string(found)];
    if (found == "keys") {
      _binding.source = BindingSource::Keys;
      ReadSides("keys", value, _binding.negativeKeys, _binding.positiveKeys,
                [this](const json& v, const std::string& at) { return KeyName(v, at); });
    } else if (found == "gamepadButtons") {
      _binding.source = BindingSource::GamepadButtons;
      ReadSides("gamepadButtons", value, _binding.negativeButtons, _binding.positiveButtons,
                [this](const json& v, const std::string& at) { return PadButton(v, at); });
    } else if (found == "gamepadAxis") {
      _binding.source = BindingSource::GamepadAxis;
      // A value that is not a string takes the same path as an unknown name; the message then
      // shows it as JSON, so 3 appears as 3 without quotes.
      auto axis = value.is_string() ? GamepadAxisFromName(value.get<std::string>()) : std::nullopt;
      if (!axis) {
        std::string shown = value.is_string() ? Quoted(value.get<std::string>()) : value.dump();
        Fail("gamepadAxis",
             shown + " is not a gamepad axis (" + std::string(GamepadAxisNames()) + ")");
      }
      _binding.gamepadAxis = *axis;
    } else {
      _binding.source = BindingSource::Mouse;
      ReadMouse(value);
    }
  }

  /// An axis takes {"negative": [...], "positive": [...]}; a button takes [...], kept as
  /// its positive side.
  template <class T, class ReadOne>
  void ReadSides(const std::string& field, const json& value, std::vector<T>& negative,
                 std::vector<T>& positive, ReadOne readOne) {
    // Only picks the sample shown in the message; the reading is the same for keys and pad
    // buttons, with readOne converting each element.
    const char* example = field == "keys" ? "[\"Space\"]" : "[\"A\"]";
    if (_binding.isButton) {
      if (!value.is_array()) Fail(field, std::string("a button takes a list, as ") + example);
      ReadList(field, value, positive, readOne);
      // A button without inputs could never be held, so an empty list is an error and not a
      // binding that does nothing.
      if (positive.empty()) Fail(field, "needs at least one name");
      return;
    }
    if (!value.is_object()) Fail(field, "an axis takes {\"negative\": [...], \"positive\": [...]}");
    // A side that is left out keeps its empty list, which gives a one-way axis: with only
    // "positive" it reads 0 or +1.
    for (const auto& [side, names] : value.items()) {
      if (side != "negative" && side != "positive")
        Fail(field, "unknown key " + Quoted(side) + " (an axis has \"negative\" and \"positive\")");
      ReadList(field + "." + side, names, side == "negative" ? negative : positive, readOne);
    }
    // Checked after both sides are read, since one empty side is fine and only two are not.
    if (negative.empty() && positive.empty())
      Fail(field, "needs at least one name in \"negative\" or \"positive\"");
  }

  template <class T, class ReadOne>
  void ReadList(const std::string& field, const json& value, std::vector<T>& out, ReadOne readOne) {
    if (!value.is_array()) Fail(field, "expected a list of names");
    for (std::size_t i = 0; i < value.size(); ++i) {
      // The index goes into the path, so a bad third name under "keys.positive" is reported at
      // "keys.positive[2]".
      out.push_back(readOne(value[i], field + "[" + std::to_string(i) + "]"));
    }
  }

  // The name is checked here but kept as text, since DeviceInput is asked for keys by name; pad
  // buttons become enum values instead.
  std::string KeyName(const json& value, const std::string& at) const {
    if (!value.is_string()) Fail(at, "expected a key name, as \"Space\"");
    std::string name = value.get<std::string>();
    if (!IsKeyName(name))
      Fail(at, Quoted(name) +
                   " is not a key name; keys are named as SDL names them, as \"A\", \"Left\", "
                   "\"Space\", \"Left Shift\"");
    return name;
  }

  GamepadButton PadButton(const json& value, const std::string& at) const {
    auto button =
        value.is_string() ? GamepadButtonFromName(value.get<std::string>()) : std::nullopt;
    if (!button) {
      std::string shown = value.is_string() ? Quoted(value.get<std::string>()) : value.dump();
      Fail(at, shown + " is not a gamepad button (" + std::string(GamepadButtonNames()) + ")");
    }
    return *button;
  }

  void ReadMouse(const json& value) {
    if (_binding.isButton) {
      if (!value.is_array()) Fail("mouse", "a button takes a list of mouse buttons, as [0]");
      for (std::size_t i = 0; i < value.size(); ++i) {
        const json& b = value[i];
        // Read wide: 4294967296 must not wrap round to button 0.
        const bool inRange =
            b.is_number_unsigned()
                ? b.get<std::uint64_t>() < std::uint64_t(DeviceInput::MOUSE_BUTTON_COUNT)
                : b.is_number_integer() && b.get<std::int64_t>() >= 0 &&
                      b.get<std::int64_t>() < DeviceInput::MOUSE_BUTTON_COUNT;
        if (!inRange)
          Fail("mouse[" + std::to_string(i) + "]",
               "expected a mouse button 0..4 (0 left, 1 right, 2 middle)");
        // The range check has also turned away fractions: 1.0 is stored as a floating-point
        // number, not an integer, so it fails. What is left fits an int.
        _binding.mouseButtons.push_back(b.get<int>());
      }
      if (_binding.mouseButtons.empty()) Fail("mouse", "needs at least one mouse button");
      return;
    }
    std::string motion = value.is_string() ? value.get<std::string>() : "";
    if (motion == "x") {
      _binding.mouseMotion = MouseMotion::X;
    } else if (motion == "y") {
      _binding.mouseMotion = MouseMotion::Y;
    } else if (motion == "wheel") {
      _binding.mouseMotion = MouseMotion::Wheel;
    } else {
      Fail("mouse", "an axis reads \"x\", \"y\" or \"wheel\"");
    }
  }

  // The caller checks that the field is present. Values beyond the limit on either side get the
  // same message as values that are not numbers.
  float Number(const char* field) const {
    const json& value = _entry[field];
    constexpr double LIMIT = 1e6;  // beyond any sane setting, and finite as a float
    // Written as a negated <= so that NaN, which fails every comparison, is rejected too.
    if (!value.is_number() || !(std::fabs(value.get<double>()) <= LIMIT))
      Fail(field, "expected a number");
    return value.get<float>();
  }

  /// A setting from 0 up to but not including 1.
  float Fraction(const char* field) const {
    float v = Number(field);
    // Tested after narrowing to float: 0.9999999999 rounds to 1.0f and is refused, so 1 - deadZone
    // in ApplyDeadZone cannot become 0.
    if (v < 0.0f || v >= 1.0f) Fail(field, "expected a number from 0 up to but not including 1");
    return v;
  }

  // A setting that has no effect on this kind of binding is an error, not ignored. Settings left
  // out keep the defaults of InputBinding.
  void ReadSettings() {
    bool padAxis = _binding.source == BindingSource::GamepadAxis;
    if (_entry.contains("scale")) {
      if (_binding.isButton) Fail("scale", "only an axis has a scale");
      _binding.scale = Number("scale");
    }
    if (_entry.contains("invert")) {
      // Only a pad axis gives a button a signed value to flip; keys and buttons are just held or
      // not.
      if (_binding.isButton && !padAxis)
        Fail("invert", "only an axis or a gamepadAxis button can be inverted");
      if (!_entry["invert"].is_boolean()) Fail("invert", "expected true or false");
      _binding.invert = _entry["invert"].get<bool>();
    }
    if (_entry.contains("deadZone")) {
      if (!padAxis) Fail("deadZone", "only a gamepadAxis source has a dead zone");
      _binding.deadZone = Fraction("deadZone");
    }
    if (_entry.contains("threshold")) {
      if (!padAxis || !_binding.isButton)
        Fail("threshold", "only a gamepadAxis button has a threshold");
      _binding.threshold = Fraction("threshold");
    }
  }

  const json& _entry;
  std::string _path;
  InputBinding _binding;
};

}  // namespace

// Clears the old bindings before reading, so a file that cannot be read leaves none, not the
// previous set. Problems inside the file are collected and the reading goes on.
std::vector<std::string> InputBindings::Load(const std::filesystem::path& file) {
  _bindings.clear();
  std::vector<std::string> errors;
  std::string fileName = file.string();
  core::Result<json> read = core::SceneLoader::ReadJson(file);
  if (!read.ok()) return {read.Error()};
  const json& j = *read;
  if (!j.is_object()) return {fileName + ": expected an object with a \"bindings\" list"};
  for (const auto& [key, value] : j.items()) {
    if (key != "bindings") errors.push_back(fileName + ": unknown key " + Quoted(key));
  }
  // Comes after the unknown-key check, so a file with the list under "binding" gives two lines:
  // the unknown key and the missing list.
  if (!j.contains("bindings") || !j["bindings"].is_array()) {
    errors.push_back(fileName + ": needs a \"bindings\" list");
    return errors;
  }
  const json& list = j["bindings"];
  for (std::size_t i = 0; i < list.size(); ++i) {
    try {
      // push_back runs only once Read has returned, so a binding that was half filled when
      // BadEntry was thrown never reaches the list.
      _bindings.push_back(EntryReader(list[i], "bindings[" + std::to_string(i) + "]").Read());
    } catch (const BadEntry& bad) {
      errors.push_back(fileName + ": " + bad.where + ": " + bad.what);
    }
  }
  return errors;
}

// Checks only the name. The limits EntryReader puts on files, such as a dead zone below 1, are
// left to the caller.
void InputBindings::Add(InputBinding binding) {
  if (binding.name.empty()) {
    core::Log::Warning("a binding without an axis or button name is left out");
    return;
  }
  _bindings.push_back(std::move(binding));
}

}  // namespace pw::platform::input

// Reading and writing the preferences file format, with messages that point at the problem.
#include "platform/prefs/PreferencesFile.hpp"

#include <climits>
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/prefs/Utf8.hpp"

namespace pw::platform::prefs {
namespace {

using Json = nlohmann::json;

// Bounds only the library's own text; the position put in front of it comes on top.
constexpr std::size_t MAX_REASON_CHARACTERS = 160;

ParsedPreferences Corrupted(std::string problem) {
  return {ParseOutcome::Corrupted, {}, std::move(problem)};
}

/// "line L, column C" of a byte offset; columns count characters, not bytes.
std::string PositionOf(std::string_view text, std::size_t offset) {
  // Keeps the loop inside the text when the offset lies past the end, as it can for input that
  // breaks off early.
  if (offset > text.size()) offset = text.size();
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\n') {
      ++line;
      column = 1;
    } else if ((byte & 0xC0U) != 0x80U) {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The phrase is made to follow "is" in an error message. Arrays and objects are only named, so a
// large one cannot flood the line.
std::string Describe(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case Json::value_t::string:
      return "the string " + QuotedForLog(value.get_ref<const std::string&>());
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return value.dump();
    case Json::value_t::number_float:
      return "the number " + value.dump();
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::binary:
    case Json::value_t::discarded:
      break;
  }
  return "an unexpected value";
}

// Expects an integer value. Unsigned ones are tested as unsigned first, because
// 18446744073709551615 read as a signed 64-bit number would become -1 and seem to fit.
bool FitsInt(const Json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= INT_MAX;
  const auto number = value.get<std::int64_t>();
  return number >= INT_MIN && number <= INT_MAX;
}

/// The library's own reason without its "[json.exception.<kind>] " tag and, for syntax
/// errors, without its "parse error at line L, column C: " (we count those ourselves).
std::string Reason(const Json::exception& error, bool dropPosition) {
  // The view points into the exception's own text. Both cuts only move its start, and the result
  // is returned as a separate string.
  std::string_view what = error.what();
  if (const auto tagEnd = what.find("] "); tagEnd != std::string_view::npos) {
    what.remove_prefix(tagEnd + 2);
  }
  if (dropPosition) {
    if (const auto colon = what.find(": "); colon != std::string_view::npos) {
      what.remove_prefix(colon + 2);
    }
  }
  return ShortenUtf8(what, MAX_REASON_CHARACTERS);
}

// All or nothing: the first unsuitable value returns a Corrupted result with an empty map,
// dropping the values gathered before it.
ParsedPreferences ReadValues(const Json& values) {
  if (!values.is_object()) {
    return Corrupted("\"values\" is " + Describe(values) + ", not an object");
  }
  ParsedPreferences parsed;
  for (const auto& [key, value] : values.items()) {
    if (value.is_string()) {
      parsed.values.emplace(key, value.get<std::string>());
    } else if (value.is_number_integer() && FitsInt(value)) {
      parsed.values.emplace(key, static_cast<int>(value.get<std::int64_t>()));
    } else if (value.is_number()) {
      // Whole numbers too large for the parser's integers arrive here as floating point.
      const double number = value.get<double>();
      // Picks the wording of the message. 3000000000 is an integer that failed FitsInt and 1e30 is
      // a whole number beyond int, so both are outside the range. 1.5 has a fraction and 2.0 is in
      // range but written as floating point, so both are not plain whole numbers.
      const bool tooLarge = value.is_number_integer() || (std::floor(number) == number &&
                                                          (number < INT_MIN || number > INT_MAX));
      return Corrupted("the value of " + QuotedForLog(key) + " is " + value.dump() +
                       (tooLarge ? ", outside the int range" : ", not a plain whole number"));
    } else {
      return Corrupted("the value of " + QuotedForLog(key) + " is " + Describe(value) +
                       ", not an int or a string");
    }
  }
  return parsed;
}

}  // namespace

// The order of the checks decides what is reported. UTF-8 comes before JSON, and the version comes
// before duplicates and unknown members, so a file from a newer build is reported as newer even if
// its layout would be refused here.
ParsedPreferences ParsePreferences(std::string_view text) {
  if (text.empty()) return Corrupted("the file is empty");
  if (const auto bad = FindInvalidUtf8(text); bad != std::string_view::npos) {
    return Corrupted("not valid UTF-8 at " + PositionOf(text, bad) + ", byte " +
                     std::to_string(bad + 1));
  }

  // A key given twice would silently lose one of its values, so it is refused.
  std::vector<std::set<std::string, std::less<>>> openObjects;
  std::string duplicate;
  // Keeps one set of keys for each object still open, innermost last, so the same key in an outer
  // and an inner object is no duplicate. The parser calls this while it reads, because the
  // finished JSON object no longer shows that a key came twice.
  Json::parser_callback_t noteDuplicates = [&](int, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) {
      openObjects.emplace_back();
    } else if (event == Json::parse_event_t::object_end) {
      openObjects.pop_back();
    } else if (event == Json::parse_event_t::key && !openObjects.empty()) {
      const auto& key = parsed.get_ref<const std::string&>();
      // Only the first repeated key is remembered. It is reported after the version check, not
      // here.
      if (!openObjects.back().insert(key).second && duplicate.empty()) {
        duplicate = QuotedForLog(key);
      }
    }
    // Returning false would make the parser drop the element; this callback only watches.
    return true;
  };

  Json root;
  try {
    root = Json::parse(text.begin(), text.end(), noteDuplicates);
  } catch (const Json::parse_error& error) {
    // The parser counts bytes from 1 and PositionOf from 0, so byte 5 becomes offset 4.
    const std::size_t offset = error.byte > 0 ? error.byte - 1 : 0;
    return Corrupted("bad JSON at " + PositionOf(text, offset) + ": " + Reason(error, true));
  } catch (const Json::exception& error) {
    // Errors other than syntax errors, such as a number too large for a double, carry no byte
    // offset, so the message has no position and the text is not searched for one.
    return Corrupted("bad JSON: " + Reason(error, false));
  }

  if (!root.is_object()) return Corrupted("the top level is " + Describe(root) + ", not an object");
  const auto version = root.find("version");
  if (version == root.end()) return Corrupted("\"version\" is missing");
  if (!version->is_number_integer()) {
    return Corrupted("\"version\" is " + Describe(*version) + ", not an integer");
  }
  // Compared in the type it was parsed as: a huge unsigned version read as signed could turn
  // negative and no longer look newer.
  const bool newer = version->is_number_unsigned()
                         ? version->get<std::uint64_t>() > PREFERENCES_FILE_VERSION
                         : version->get<std::int64_t>() > PREFERENCES_FILE_VERSION;
  if (newer) {
    return {ParseOutcome::NewerVersion,
            {},
            "file version " + version->dump() + ", this build reads up to version " +
                std::to_string(PREFERENCES_FILE_VERSION)};
  }
  // Newer versions have already left, so the value fits a signed integer and only zero and
  // negative numbers are refused here.
  if (version->get<std::int64_t>() < 1) return Corrupted("unknown file version " + version->dump());
  if (!duplicate.empty()) return Corrupted("the key " + duplicate + " appears twice");
  // SerializePreferences writes just these two members, so anything else accepted here would
  // vanish at the next save.
  for (const auto& [key, member] : root.items()) {
    if (key != "version" && key != "values") {
      return Corrupted("unexpected member " + QuotedForLog(key) + " at the top level");
    }
  }
  const auto values = root.find("values");
  if (values == root.end()) return Corrupted("\"values\" is missing");
  return ReadValues(*values);
}

std::string SerializePreferences(const PreferenceMap& values) {
  // Written by hand rather than through a JSON object so that "version" comes first.
  const auto literal = [](const std::string& text) {
    return Json(text).dump(-1, ' ', false, Json::error_handler_t::strict);
  };
  std::string out = "{\n  \"version\": " + std::to_string(PREFERENCES_FILE_VERSION) + ",\n";
  // Without this case, an empty map would come out as braces around a blank line.
  if (values.empty()) return out + "  \"values\": {}\n}\n";
  out += "  \"values\": {\n";
  bool first = true;
  for (const auto& [key, value] : values) {
    // The comma goes before each entry except the first, because JSON allows none after the last.
    if (!first) out += ",\n";
    first = false;
    out += "    " + literal(key) + ": ";
    if (const int* number = std::get_if<int>(&value)) {
      out += std::to_string(*number);
    } else {
      out += literal(std::get<std::string>(value));
    }
  }
  return out + "\n  }\n}\n";
}

}  // namespace pw::platform::prefs

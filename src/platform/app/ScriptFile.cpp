// Reading and checking play scripts.
#include "platform/app/ScriptFile.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <type_traits>

#include "platform/input/KeyNames.hpp"

namespace pw::platform::app {
namespace {

// '\n' is not in the set because ParseScript has already cut the text there. '\r' is, so a file
// with CRLF line ends leaves no stray character on a line's last word.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// The words are views into text, not copies, so they hold only while its buffer lives. A blank
// text gives an empty list.
std::vector<std::string_view> SplitWords(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsSpace(text[i])) i++;
    std::size_t start = i;
    while (i < text.size() && !IsSpace(text[i])) i++;
    // Trailing spaces bring start to the end of the text; without this test they would add an
    // empty word.
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

/// Words first to last (exclusive; default: all the rest) joined by single spaces, so
/// "Left   Shift" is "Left Shift".
std::string JoinWords(const std::vector<std::string_view>& words, std::size_t first,
                      std::size_t last = SIZE_MAX) {
  std::string joined;
  for (std::size_t i = first; i < words.size() && i < last; ++i) {
    if (!joined.empty()) joined += ' ';
    joined += words[i];
  }
  return joined;
}

// The whole text must be the number: "1.5s" fails because from_chars stops at the 's', short of
// end. On failure out may already hold the part that was read, so callers must not use it.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  if constexpr (std::is_floating_point_v<T>) {
    // from_chars accepts "inf" and "nan". A nan would slip through the callers' range checks,
    // since each comparison with it is false.
    if (!std::isfinite(out)) return false;
  }
  return ec == std::errc() && ptr == end && !text.empty();
}

/// Reads one line's action; returns the problem, or an empty string.
class LineParser {
 public:
  // Keeps references, so words and pointersDown must outlive the parser. ParseScript makes a new
  // parser for each line but passes the same map, which is how finger state carries from line to
  // line.
  LineParser(const std::vector<std::string_view>& words, int line, std::map<int, int>& pointersDown)
      : _words(words), _line(line), _pointersDown(pointersDown) {}

  // Needs at least two words, the time and the verb; ParseScript checks this first. The action is
  // assigned only once its arguments have passed, so a reported problem leaves it as it was.
  std::string Parse(ScriptAction& action) {
    const std::string_view verb = _words[1];
    if (verb == "click") return Click(action);
    if (verb == "key") return Key(action);
    if (verb == "axis") return Axis(action);
    if (verb == "tilt") return Tilt(action);
    if (verb == "pointer") return Pointer(action);
    if (verb == "quit") {
      if (_words.size() > 2) return "quit takes no arguments";
      action = ScriptQuit{};
      return {};
    }
    return "unknown action '" + std::string(verb) + "' (click, key, axis, tilt, pointer or quit)";
  }

 private:
  // Leaves out the time and the verb: "3 axis Mouse Y 0.5" has five words and three arguments, and
  // Arg(0) is "Mouse". The count is unsigned and would wrap with fewer than two words.
  std::size_t ArgCount() const { return _words.size() - 2; }
  std::string_view Arg(std::size_t i) const { return _words[2 + i]; }

  std::string Click(ScriptAction& action) {
    if (ArgCount() == 0) return "click needs the name of an object";
    // The name is not checked here, because objects are looked up only when the step plays.
    action = ScriptClick{JoinWords(_words, 2)};
    return {};
  }

  std::string Key(ScriptAction& action) {
    if (ArgCount() == 0) return "key needs down or up, then a key name";
    const std::string_view which = Arg(0);
    if (which != "down" && which != "up") {
      return "key: '" + std::string(which) + "' is not down or up";
    }
    if (ArgCount() == 1) return "key " + std::string(which) + " needs a key name";
    // Words 0 to 2 are the time, "key" and the direction, so "2 key down Left Shift" joins from
    // word 3.
    std::string name = JoinWords(_words, 3);
    if (!input::IsKeyName(name)) return "'" + name + "' is not a key name";
    action = ScriptKey{std::move(name), which == "down"};
    return {};
  }

  std::string Axis(ScriptAction& action) {
    // The value is the last word; the name is everything before it ("Mouse Y").
    if (ArgCount() < 2) return "axis needs a name and a value from -1 to 1";
    std::string name = JoinWords(_words, 2, _words.size() - 1);
    const std::string_view text = _words.back();
    float value = 0;
    if (!ParseNumber(text, value) || value < -1 || value > 1) {
      return "axis " + name + ": '" + std::string(text) + "' is not a value from -1 to 1";
    }
    action = ScriptAxis{std::move(name), value};
    return {};
  }

  std::string Tilt(ScriptAction& action) {
    if (ArgCount() != 3) return "tilt needs three numbers, x y z in g";
    float g[3] = {0, 0, 0};
    for (std::size_t i = 0; i < 3; ++i) {
      if (!ParseNumber(Arg(i), g[i])) return "tilt: '" + std::string(Arg(i)) + "' is not a number";
    }
    action = ScriptTilt{{g[0], g[1], g[2]}};
    return {};
  }

  std::string Pointer(ScriptAction& action) {
    static const std::map<std::string_view, ScriptPointerPhase> PHASES = {
        {"down", ScriptPointerPhase::Down},
        {"move", ScriptPointerPhase::Move},
        {"up", ScriptPointerPhase::Up},
    };
    // Arg(0) may be read only when there is an argument. A missing phase and an unknown one both
    // give end() and share one message.
    auto phase = ArgCount() > 0 ? PHASES.find(Arg(0)) : PHASES.end();
    if (phase == PHASES.end()) {
      return "pointer needs down, move or up, then x y and an optional id";
    }
    const std::string what = "pointer " + std::string(Arg(0));
    if (ArgCount() != 3 && ArgCount() != 4) return what + " needs x y and an optional id";
    ScriptPointer p;
    p.phase = phase->second;
    if (!ParseNumber(Arg(1), p.x)) {
      return what + ": '" + std::string(Arg(1)) + "' is not a position in pixels";
    }
    if (!ParseNumber(Arg(2), p.y)) {
      return what + ": '" + std::string(Arg(2)) + "' is not a position in pixels";
    }
    // Without a fourth argument the id stays 0. It is read as an int, so "1.5" fails as a partial
    // read, while "-1" parses and is turned away by the sign test.
    if (ArgCount() == 4 && (!ParseNumber(Arg(3), p.id) || p.id < 0)) {
      return what + ": '" + std::string(Arg(3)) +
             "' is not a pointer id (a whole number 0 or more)";
    }
    // Fingers touch down before they move or lift, and lift before they touch again.
    auto down = _pointersDown.find(p.id);
    if (p.phase == ScriptPointerPhase::Down) {
      if (down != _pointersDown.end()) {
        return "pointer " + std::to_string(p.id) + " is already down (since line " +
               std::to_string(down->second) + ")";
      }
      _pointersDown[p.id] = _line;
    } else {
      if (down == _pointersDown.end()) return "pointer " + std::to_string(p.id) + " is not down";
      if (p.phase == ScriptPointerPhase::Up) _pointersDown.erase(down);
    }
    action = p;
    return {};
  }

  const std::vector<std::string_view>& _words;
  int _line;
  std::map<int, int>& _pointersDown;
};

}  // namespace

core::Result<ScriptFile> ParseScript(std::string_view text, const std::string& name) {
  ScriptFile script;
  script.name = name;
  std::map<int, int> pointersDown;  // id -> the line it went down on
  double lastTime = 0;
  std::string lastTimeText;
  int lastTimeLine = 0;

  int line = 0;
  std::size_t start = 0;
  // The <= lets the loop see the text after the last newline, even when it is empty. For "a\nb"
  // (size 3) the starts are 0 and 2, then 4 ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view content = text.substr(start, end - start);
    start = end + 1;
    // Counted before blank and comment lines are skipped, so messages and steps carry the line
    // number an editor shows.
    line++;
    // The cut is made at the first '#' wherever it stands, so a name in a script cannot contain
    // one.
    if (std::size_t hash = content.find('#'); hash != std::string_view::npos) {
      content = content.substr(0, hash);
    }
    const std::vector<std::string_view> words = SplitWords(content);
    if (words.empty()) continue;

    auto fail = [&](const std::string& message) {
      return core::Fail(name + ":" + std::to_string(line) + ": " + message);
    };
    ScriptStep step;
    step.line = line;
    if (!ParseNumber(words[0], step.realTime) || step.realTime < 0) {
      return fail("'" + std::string(words[0]) + "' is not a time in seconds (0 or more)");
    }
    // Equal times pass, and such steps keep their file order. The first step cannot fail here, as
    // lastTime starts at 0 and negative times are already refused, so the message never shows an
    // empty lastTimeText.
    if (step.realTime < lastTime) {
      return fail("the time " + std::string(words[0]) + " is before " + lastTimeText + " on line " +
                  std::to_string(lastTimeLine) + "; times must not go back");
    }
    if (words.size() < 2) {
      return fail("the time " + std::string(words[0]) + " needs an action after it");
    }
    std::string problem = LineParser(words, line, pointersDown).Parse(step.action);
    if (!problem.empty()) return fail(problem);
    lastTime = step.realTime;
    lastTimeText = std::string(words[0]);
    lastTimeLine = line;
    script.steps.push_back(std::move(step));
  }
  return script;
}

core::Result<ScriptFile> LoadScript(const std::filesystem::path& file) {
  auto fail = [&](const std::string& message) {
    return core::Fail(file.string() + ": " + message);
  };
  std::error_code ec;
  // The error_code overloads keep a failed lookup from throwing; it is reported as a missing file
  // instead.
  if (!std::filesystem::exists(file, ec)) return fail("no such script file");
  if (!std::filesystem::is_regular_file(file, ec))
    return fail("not a file; a script is a text file");
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail("cannot open the script file");
  std::stringstream text;
  text << in.rdbuf();
  if (in.bad()) return fail("cannot read the script file");
  // The temporary string lives until ParseScript returns, and the steps own copies of their names,
  // so no view into it is left behind.
  return ParseScript(text.str(), file.string());
}

}  // namespace pw::platform::app

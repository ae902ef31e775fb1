// The names SDL 2 gives to keys that do not type a character, as SDL_GetKeyName returns
// them. Character keys are named by their character and are recognised by shape.
#include "platform/input/KeyNames.hpp"

#include "platform/input/detail/NameCompare.hpp"

namespace pw::platform::input {
namespace {

// IsKeyName scans this table from front to back, so the order of entries has no effect on the
// result. Spaces inside a name count: "left shift" matches "Left Shift", but "LeftShift" does not.
// One-character names need no entry, because IsOneCharacter accepts them before the table is
// searched.
constexpr std::string_view NAMED_KEYS[] = {
    "Return",
    "Escape",
    "Backspace",
    "Tab",
    "Space",
    "CapsLock",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
    "F13",
    "F14",
    "F15",
    "F16",
    "F17",
    "F18",
    "F19",
    "F20",
    "F21",
    "F22",
    "F23",
    "F24",
    "PrintScreen",
    "ScrollLock",
    "Pause",
    "Insert",
    "Home",
    "PageUp",
    "Delete",
    "End",
    "PageDown",
    "Right",
    "Left",
    "Down",
    "Up",
    "Numlock",
    "Keypad /",
    "Keypad *",
    "Keypad -",
    "Keypad +",
    "Keypad Enter",
    "Keypad 1",
    "Keypad 2",
    "Keypad 3",
    "Keypad 4",
    "Keypad 5",
    "Keypad 6",
    "Keypad 7",
    "Keypad 8",
    "Keypad 9",
    "Keypad 0",
    "Keypad .",
    "Application",
    "Power",
    "Keypad =",
    "Execute",
    "Help",
    "Menu",
    "Select",
    "Stop",
    "Again",
    "Undo",
    "Cut",
    "Copy",
    "Paste",
    "Find",
    "Mute",
    "VolumeUp",
    "VolumeDown",
    "Keypad ,",
    "Keypad = (AS400)",
    "AltErase",
    "SysReq",
    "Cancel",
    "Clear",
    "Prior",
    "Separator",
    "Out",
    "Oper",
    "Clear / Again",
    "CrSel",
    "ExSel",
    "Keypad 00",
    "Keypad 000",
    "ThousandsSeparator",
    "DecimalSeparator",
    "CurrencyUnit",
    "CurrencySubUnit",
    "Keypad (",
    "Keypad )",
    "Keypad {",
    "Keypad }",
    "Keypad Tab",
    "Keypad Backspace",
    "Keypad A",
    "Keypad B",
    "Keypad C",
    "Keypad D",
    "Keypad E",
    "Keypad F",
    "Keypad XOR",
    "Keypad ^",
    "Keypad %",
    "Keypad <",
    "Keypad >",
    "Keypad &",
    "Keypad &&",
    "Keypad |",
    "Keypad ||",
    "Keypad :",
    "Keypad #",
    "Keypad Space",
    "Keypad @",
    "Keypad !",
    "Keypad MemStore",
    "Keypad MemRecall",
    "Keypad MemClear",
    "Keypad MemAdd",
    "Keypad MemSubtract",
    "Keypad MemMultiply",
    "Keypad MemDivide",
    "Keypad +/-",
    "Keypad Clear",
    "Keypad ClearEntry",
    "Keypad Binary",
    "Keypad Octal",
    "Keypad Decimal",
    "Keypad Hexadecimal",
    "Left Ctrl",
    "Left Shift",
    "Left Alt",
    "Left GUI",
    "Right Ctrl",
    "Right Shift",
    "Right Alt",
    "Right GUI",
    "ModeSwitch",
    "AudioNext",
    "AudioPrev",
    "AudioStop",
    "AudioPlay",
    "AudioMute",
    "MediaSelect",
    "WWW",
    "Mail",
    "Calculator",
    "Computer",
    "AC Search",
    "AC Home",
    "AC Back",
    "AC Forward",
    "AC Stop",
    "AC Refresh",
    "AC Bookmarks",
    "BrightnessDown",
    "BrightnessUp",
    "DisplaySwitch",
    "KBDIllumToggle",
    "KBDIllumDown",
    "KBDIllumUp",
    "Eject",
    "Sleep",
    "App1",
    "App2",
    "AudioRewind",
    "AudioFastForward",
    "SoftLeft",
    "SoftRight",
    "Call",
    "EndCall",
};

/// One printable character in UTF-8: a visible ASCII character, or one well-formed
/// multi-byte sequence.
bool IsOneCharacter(std::string_view name) {
  if (name.empty()) return false;
  auto lead = static_cast<unsigned char>(name[0]);
  // This leaves out the control characters, the space (its key goes by the name "Space" in the
  // table) and 0x7f. A single byte of 0x80 or above is just a piece of a UTF-8 sequence, so it
  // fails too.
  if (name.size() == 1) return lead > 0x20 && lead < 0x7f;
  // The lead byte tells how long the sequence must be: "É" is 0xc3 0x89, and 0xc3 gives 2. ASCII
  // bytes, continuation bytes (0x80 to 0xbf), 0xc0, 0xc1 and anything above 0xf4 give 0, which
  // cannot equal the size, as that is at least 2 here.
  std::size_t length = lead >= 0xf0 && lead <= 0xf4   ? 4
                       : lead >= 0xe0 && lead <= 0xef ? 3
                       : lead >= 0xc2 && lead <= 0xdf ? 2
                                                      : 0;
  // The one sequence must fill the whole name. "É1" has three bytes against a length of 2 and
  // fails; "F1" gets length 0 and is left for the table.
  if (length != name.size()) return false;
  for (std::size_t i = 1; i < length; ++i) {
    // A continuation byte has 10 as its top two bits: 0x89 & 0xc0 is 0x80 and passes, while 0x41 &
    // 0xc0 is 0x40 and fails.
    if ((static_cast<unsigned char>(name[i]) & 0xc0) != 0x80) return false;
  }
  return true;
}

}  // namespace

// IsKeyName compares through this function as well, so checking a name and matching two names
// follow one rule.
bool SameKeyName(std::string_view a, std::string_view b) {
  return detail::EqualsIgnoringCase(a, b);
}

// The shape test comes first and spares character keys the table search. An empty name fails both
// tests, since the table has no empty entry.
bool IsKeyName(std::string_view name) {
  if (IsOneCharacter(name)) return true;
  for (std::string_view known : NAMED_KEYS) {
    if (SameKeyName(name, known)) return true;
  }
  return false;
}

}  // namespace pw::platform::input

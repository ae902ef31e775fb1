// Loading, keeping and saving the player's preferences, and the current store (kept in
// the process state, so each engine starts with the in-memory one).
#include "platform/prefs/PreferencesStore.hpp"

#include <exception>
#include <memory>
#include <system_error>
#include <utility>

#include "platform/core/Log.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/prefs/AtomicWrite.hpp"
#include "platform/prefs/MoveAside.hpp"
#include "platform/prefs/PreferencesFile.hpp"
#include "platform/prefs/ReadFile.hpp"
#include "platform/prefs/Utf8.hpp"

namespace pw::platform::prefs {
namespace {

using core::Log;

/// The process state's stores: the current one, and the in-memory one used until a
/// current store is set.
struct Stores {
  // Borrowed, not owned: the store's destructor clears it. The fallback, by contrast, is owned
  // here.
  PreferencesStore* current = nullptr;
  std::unique_ptr<PreferencesStore> fallback;
};

std::string Quoted(const std::filesystem::path& path) {
  return "\"" + path.string() + "\"";
}

/// Paths come from the player's system and may hold anything; the log gets one line.
void Warn(std::string message) {
  // Only ASCII control characters are replaced, so a newline in a path cannot start a second log
  // line. The cast matters where char is signed: UTF-8 bytes would be negative there and be taken
  // for control characters.
  for (char& c : message) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  Log::Warning(message);
}

}  // namespace

// Loading happens during construction and an unusable file is only logged, so the store is ready
// for use afterwards, if need be with no values.
PreferencesStore::PreferencesStore(std::filesystem::path folder)
    : _file(std::move(folder) / FILE_NAME) {
  Load();
}

PreferencesStore::PreferencesStore(InMemoryTag) : _inMemory(true) {}

// The result is built directly in the caller's object, so no temporary store is destroyed on the
// way.
PreferencesStore PreferencesStore::InMemory() {
  return PreferencesStore(InMemoryTag{});
}

PreferencesStore::~PreferencesStore() {
  // Find can yield null, and then there is no current store to forget. Otherwise Current() would
  // go on handing out a destroyed object.
  Stores* stores = core::ProcessState::Active().Find<Stores>();
  if (stores != nullptr && stores->current == this) stores->current = nullptr;
}

void PreferencesStore::Load() {
  RemoveStaleTemporaries(_file);
  FileContents contents = ReadWholeFile(_file);
  // No file is the normal first start: the store stays empty and clean, and nothing is written
  // until a value changes.
  if (contents.status == ReadStatus::Missing) return;

  std::string what;
  if (contents.status == ReadStatus::Failed) {
    what = "cannot be read (" + contents.error + ")";
  } else {
    ParsedPreferences parsed = ParsePreferences(contents.bytes);
    if (parsed.outcome == ParseOutcome::Ok) {
      _values = std::move(parsed.values);
      return;
    }
    what = parsed.outcome == ParseOutcome::NewerVersion
               ? "is from a newer version of Paperwing (" + parsed.problem + ")"
               : "is corrupted (" + parsed.problem + ")";
  }

  // Nothing of the old file is read, so what is in memory (nothing) differs from the disk.
  _dirty = true;
  // With _dirty set, the next Save writes a fresh file even if no preference has been changed
  // since.
  if (const core::Result<std::filesystem::path> aside = MoveAside(_file); aside.ok()) {
    Warn("preferences file " + Quoted(_file) + " " + what + "; kept it as " + Quoted(*aside) +
         " and started with empty preferences");
  } else {
    // Makes Save try the move again, and refuse to write as long as it fails.
    _badFileInPlace = true;
    Warn("preferences file " + Quoted(_file) + " " + what + "; could not move it aside (" +
         aside.Error() +
         "), so it stays as it is and will not be saved over; started with empty preferences");
  }
}

// There is no conversion between the types: a key holding the string "12" yields the default here,
// just like an absent key.
int PreferencesStore::GetInt(std::string_view key, int defaultValue) const {
  const auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  const int* value = std::get_if<int>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto it = _values.find(key);
  if (it == _values.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value != nullptr ? *value : std::string(defaultValue);
}

void PreferencesStore::SetInt(std::string_view key, int value) {
  // Refused at the door because SerializePreferences throws on invalid UTF-8, so a single bad key
  // in the map would make each later save fail.
  if (!IsValidUtf8(key)) {
    Warn("ignored the preference " + QuotedForLog(key) + ": its key is not valid UTF-8");
    return;
  }
  Store(key, value);
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
  if (!IsValidUtf8(key) || !IsValidUtf8(value)) {
    Warn("ignored the preference " + QuotedForLog(key) + ": its " +
         (IsValidUtf8(key) ? "value" : "key") + " is not valid UTF-8");
    return;
  }
  Store(key, std::string(value));
}

// Callers have already checked the UTF-8. Variants compare by type as well as value, so replacing
// 5 with "5" is a change, while storing 5 over 5 returns early and does not cause a write.
void PreferencesStore::Store(std::string_view key, PreferenceValue value) {
  const auto it = _values.find(key);
  if (it == _values.end()) {
    _values.emplace(std::string(key), std::move(value));
  } else if (it->second != value) {
    it->second = std::move(value);
  } else {
    return;
  }
  _dirty = true;
}

bool PreferencesStore::HasKey(std::string_view key) const {
  return _values.contains(key);
}

void PreferencesStore::DeleteKey(std::string_view key) {
  const auto it = _values.find(key);
  // Deleting an absent key leaves the store clean, so it does not cause a save.
  if (it == _values.end()) return;
  _values.erase(it);
  _dirty = true;
}

void PreferencesStore::DeleteAll() {
  if (_values.empty()) return;
  _values.clear();
  _dirty = true;
}

// Returns true when the path is free for a new file. On failure the flag stays set, so the next
// Save comes through here again.
bool PreferencesStore::SetBadFileAside() {
  std::error_code ec;
  // Looks at the entry itself, not at a link's target, so a dangling link still counts as
  // something to move aside.
  if (!std::filesystem::exists(std::filesystem::symlink_status(_file, ec))) {
    _badFileInPlace = false;  // someone removed or repaired it by hand meanwhile
    return true;
  }
  const core::Result<std::filesystem::path> aside = MoveAside(_file);
  if (!aside.ok()) {
    return SaveFailed("could not save preferences to " + Quoted(_file) +
                      ": the unusable file there could not be moved aside (" + aside.Error() +
                      "), and it will not be saved over");
  }
  _badFileInPlace = false;
  Log::Info("kept the unusable preferences file as " + Quoted(*aside));
  return true;
}

// Returns true when nothing is left to save. Only a confirmed write clears _dirty for a store with
// a file, so after any failure the next call tries everything again.
bool PreferencesStore::Save() {
  // Counts as success so callers need no special case, and the notice is logged once per store.
  if (_inMemory) {
    if (!_toldInMemory) Log::Info("preferences are kept in memory only; no folder was set");
    _toldInMemory = true;
    _dirty = false;
    return true;
  }
  if (!_dirty) return true;

  const std::filesystem::path folder = _file.parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
      return SaveFailed("could not save preferences to " + Quoted(_file) +
                        ": cannot create the folder (" + ec.message() + ")");
    }
  }
  // Has to come before the write, whose rename would replace the unusable file.
  if (_badFileInPlace && !SetBadFileAside()) return false;
  // Also deletes temporaries carrying this process's pid, so it must run before the write creates
  // a new one.
  RemoveStaleTemporaries(_file);

  std::string contents;
  try {
    // Runs before any file is opened, so a throw leaves the disk as it was.
    contents = SerializePreferences(_values);
  } catch (const std::exception& error) {
    return SaveFailed("could not save preferences to " + Quoted(_file) + ": " + error.what());
  }

  const WriteResult result = WriteFileAtomically(_file, contents);
  switch (result.status) {
    case WriteStatus::Written:
      _dirty = false;
      // An earlier failure was logged, so the recovery is logged too. Clearing the text lets the
      // same problem be reported again if it returns later.
      if (!_lastSaveProblem.empty()) {
        Log::Info("saved preferences to " + Quoted(_file) + " (the earlier saves had failed)");
        _lastSaveProblem.clear();
      }
      return true;
    case WriteStatus::Failed:
      return SaveFailed("could not save preferences to " + Quoted(_file) + ": " + result.error +
                        "; the file on disk is unchanged");
    case WriteStatus::NotConfirmed:
      // The new contents are in place, yet this reports failure and _dirty stays set, so the next
      // Save writes and flushes once more.
      return SaveFailed("saved preferences to " + Quoted(_file) +
                        " but could not make sure they reached the disk: " + result.error);
  }
  return false;
}

bool PreferencesStore::SaveFailed(std::string message) {
  // A game that saves often would repeat the same warning each time, so only a message that
  // differs from the last one is logged.
  if (message != _lastSaveProblem) Warn(message);
  _lastSaveProblem = std::move(message);
  return false;
}

// The fallback is created on first need and then kept, so its values are there again if the
// current store goes away. They are not copied into a store set later.
PreferencesStore& PreferencesStore::Current() {
  Stores& stores = core::ProcessState::Slot<Stores>();
  if (stores.current != nullptr) return *stores.current;
  if (!stores.fallback) stores.fallback.reset(new PreferencesStore(InMemoryTag{}));
  return *stores.fallback;
}

// The caller keeps ownership and must keep the store alive while it is current. Null switches back
// to the in-memory fallback.
void PreferencesStore::SetCurrent(PreferencesStore* store) {
  core::ProcessState::Slot<Stores>().current = store;
}

}  // namespace pw::platform::prefs

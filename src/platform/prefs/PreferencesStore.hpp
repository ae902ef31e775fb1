// The player's persisted preferences (settings, unlocked spheres, best times...): string keys
// holding an int or a string, kept in "<folder>/prefs.json" and saved atomically, so that a
// crash never costs the player what was saved before. Main thread only.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/prefs/PreferenceValue.hpp"

namespace pw::platform::prefs {

class PreferencesStore {
 public:
  static constexpr const char* FILE_NAME = "prefs.json";

  /// Loads "<folder>/prefs.json" now. A missing file gives an empty store. A file that cannot
  /// be used (corrupted, unreadable, or from a newer version) is renamed to
  /// "prefs.json.corrupt-YYYYMMDD-HHMMSS" and reported in one warning; the store starts empty.
  /// The folder is created by the first Save() that needs it.
  explicit PreferencesStore(std::filesystem::path folder);
  /// A store that never touches the disk: Save() keeps the values in memory and succeeds.
  static PreferencesStore InMemory();
  ~PreferencesStore();
  PreferencesStore(const PreferencesStore&) = delete;
  PreferencesStore& operator=(const PreferencesStore&) = delete;
  PreferencesStore(PreferencesStore&&) = delete;
  PreferencesStore& operator=(PreferencesStore&&) = delete;

  /// The default when the key is missing or holds a string.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  /// The default when the key is missing or holds an int.
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  /// Replaces whatever the key held, of either type. Keys and strings are UTF-8 (anything,
  /// including empty, quotes and newlines); invalid UTF-8 is refused with a warning, since
  /// the file could not hold it.
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  /// Writes the values if they changed since the last load or save; true when they are on
  /// disk afterwards. On failure: false, the previous file untouched, and the values stay
  /// in memory (still dirty) for the next try; one warning the first time, and again only
  /// when the reason changes (a folder that cannot be written is told once a run, not at
  /// every scene load). The first save that works after a failure says so in one line.
  bool Save();

  /// "<folder>/prefs.json"; empty for an in-memory store.
  const std::filesystem::path& FilePath() const { return _file; }
  /// Whether the values differ from what the file holds (as far as this store knows).
  bool IsDirty() const { return _dirty; }

  /// The store game components read and write. Until SetCurrent() is called (or after the
  /// current store is destroyed) this is a private in-memory store, so nothing is ever
  /// written to the player's disk by surprise. The choice belongs to the engine (the
  /// process state): a new engine starts with a fresh in-memory store, so set the current
  /// store after making the engine.
  static PreferencesStore& Current();
  /// Does not take ownership; nullptr goes back to the in-memory store.
  static void SetCurrent(PreferencesStore* store);

 private:
  struct InMemoryTag {};
  explicit PreferencesStore(InMemoryTag);

  void Load();
  void Store(std::string_view key, PreferenceValue value);
  bool SetBadFileAside();
  /// Warns about a failed save unless the last one failed for the same reason; false.
  bool SaveFailed(std::string message);

  std::filesystem::path _file;
  PreferenceMap _values;
  bool _inMemory = false;
  bool _dirty = false;
  // A file that could not be used is still in place because moving it aside failed; it must
  // be moved before anything is written over it.
  bool _badFileInPlace = false;
  bool _toldInMemory = false;
  // Why the last save failed; empty after a save that worked.
  std::string _lastSaveProblem;
};

}  // namespace pw::platform::prefs

// Languages: the table of the twelve, the order codes are tested in, the stored code.
#include "localization/Languages.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

#include "platform/core/Log.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/prefs/PreferencesStore.hpp"

namespace pw::localization {

namespace {

using platform::prefs::PreferencesStore;

// English() takes its entry by position, so "Eng" has to stay second when rows are added or moved.
constexpr std::array<Language, 12> LANGUAGES{{
    {"Ru", "Русский", "ru", "Всего Очков: "},
    {"Eng", "English", "en", "TOTAL SCORE: "},
    {"Fr", "Français", "fr", "Total des points : "},
    {"Esp", "Español", "es", "Total de puntos: "},
    {"Uk", "Українська", "uk", "Всього Очок: "},
    {"Pol", "Polski", "pl", "Suma punktów: "},
    {"Ge", "Deutsch", "de", "Gesamtpunktzahl: "},
    {"Pr", "Português", "pt", "Total de Pontos: "},
    {"Ind", "हिन्दी", "hi", "कुल अंक: "},
    {"Kr", "한국어", "ko", "총 점: "},
    {"Jp", "日本語", "ja", "合計ポイント: "},
    // The Chinese score label has always said BEST SCORE, in English.
    {"Ch", "中文", "zh-CN", "BEST SCORE: "},
}};

// The order the labels test the stored code in.
constexpr std::array<std::string_view, 11> TEST_ORDER{"Ru", "Fr", "Esp", "Uk", "Pol", "Ch",
                                                      "Ge", "Pr", "Kr",  "Jp", "Ind"};

// The ISO 639 language of each code, for the system's locales.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> ISO{{
    {"ru", "Ru"},
    {"en", "Eng"},
    {"fr", "Fr"},
    {"es", "Esp"},
    {"uk", "Uk"},
    {"pl", "Pol"},
    {"de", "Ge"},
    {"pt", "Pr"},
    {"hi", "Ind"},
    {"ko", "Kr"},
    {"ja", "Jp"},
    {"zh", "Ch"},
}};

// The pointer leads into the constant table, so callers may keep it for the whole run and never
// free it.
const Language* ByCode(std::string_view code) {
  for (const Language& l : LANGUAGES) {
    if (l.code == code) return &l;
  }
  return nullptr;
}

/// The codes already reported as unknown in this run.
struct Warned {
  // StoredLanguage relies on insert telling whether a code is new.
  std::set<std::string, std::less<>> codes;
};

}  // namespace

std::span<const Language> Languages() {
  return LANGUAGES;
}

const Language& English() {
  return LANGUAGES[1];
}

// A missing preference reads as an empty string and so picks English. "Eng" is answered here too,
// which is why TEST_ORDER holds eleven codes and not twelve.
const Language* FindLanguage(std::string_view stored) {
  if (stored.empty() || stored == "Eng") return &English();
  for (std::string_view code : TEST_ORDER) {
    if (stored == code) return ByCode(code);
  }
  return nullptr;
}

// An unknown code is returned unchanged, so a caller has to pass it through FindLanguage before
// relying on it. An empty code never warns, because it counts as English.
std::string StoredLanguage() {
  const PreferencesStore& store = PreferencesStore::Current();
  std::string code = store.GetString(LANGUAGE_KEY);
  if (FindLanguage(code) == nullptr) {
    Warned& warned = platform::core::ProcessState::Slot<Warned>();
    // The second value is true only on the first insert of a code, which keeps repeated polling
    // from filling the log.
    if (warned.codes.insert(code).second) {
      const std::string where =
          store.FilePath().empty() ? std::string("preferences") : store.FilePath().string();
      platform::core::Log::Warning(where + ": \"Language\" is '" + code +
                                   "', not one of the game's twelve language codes; the "
                                   "labels keep their text");
    }
  }
  return code;
}

// Reduces each locale to its language part in lower case and looks that up, so region and script
// don't matter: "pt_BR" becomes "pt" and gives "Pr". The list's order decides: "it-IT" followed by
// "de-DE" gives "Ge".
const Language* LanguageOfLocales(const std::vector<std::string>& locales) {
  for (const std::string& locale : locales) {
    std::string language;
    for (char c : locale) {
      if (c == '-' || c == '_' || c == '.' || c == '@') break;
      // The cast to unsigned char is needed because tolower is undefined for negative values,
      // which a plain char may hold.
      language.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    auto it =
        std::find_if(ISO.begin(), ISO.end(), [&](const auto& p) { return p.first == language; });
    // Each code in ISO also has a row in LANGUAGES, so this lookup finds one; a new language needs
    // both.
    if (it != ISO.end()) return ByCode(it->second);
  }
  return nullptr;
}

}  // namespace pw::localization

// The game's twelve languages: the code stored under "Language" (the game's own codes,
// not ISO ones: "Uk" is Ukrainian, "Ind" Hindi, "Ge" German, "Kr" Korean, "Ch" Chinese),
// each language's name in its own script for the language menu, the language hint its
// labels carry (so Chinese characters take the Japanese forms in Japanese and the Chinese
// forms in Chinese, and Hindi and Korean find their fonts), and the total score's prefix.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pw::localization {

/// The preferences keys read and written here.
inline constexpr std::string_view LANGUAGE_KEY = "Language";
inline constexpr std::string_view SPHERE_KEY = "Sphere";

struct Language {
  /// Stored under "Language": "Jp".
  std::string_view code;
  /// Its own name in its own script: "日本語".
  std::string_view name;
  /// TextLabel::language for its labels: "ja".
  std::string_view hint;
  /// The total score label's words before the number, with the space after the colon.
  std::string_view scorePrefix;
};

/// The twelve, in the order of LocalizationManager's operations: Ru, Eng, Fr, Esp, Uk,
/// Pol, Ge, Pr, Ind, Kr, Jp, Ch.
std::span<const Language> Languages();
const Language& English();

/// The language a stored code picks, tested in the labels' order (empty or "Eng", "Ru",
/// "Fr", "Esp", "Uk", "Pol", "Ch", "Ge", "Pr", "Kr", "Jp", "Ind"); nullptr for any other
/// code ("xx", "eng": the codes are matched exactly).
const Language* FindLanguage(std::string_view stored);

/// The stored "Language", empty when missing. A code outside the twelve is reported in one
/// warning naming the preferences file, once per code and run; the labels then keep the
/// text they have.
std::string StoredLanguage();

/// The first of the system's preferred locales ("de-DE", "pt_BR", "zh-Hans-CN") whose
/// language is one of the twelve, or nullptr.
const Language* LanguageOfLocales(const std::vector<std::string>& locales);

}  // namespace pw::localization

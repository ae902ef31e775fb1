// FontLibrary: fontconfig look-ups by language and weight, and SDL_ttf fonts by size.
#include "platform/ui/draw/FontLibrary.hpp"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>

#include "platform/core/Log.hpp"

namespace pw::platform::ui::draw {

namespace {

// The languages the game's menus come in, by the fontconfig language of their script.
constexpr std::string_view UI_LANGUAGES[] = {"en", "ru", "hi", "ja", "ko", "zh-cn"};
// Sizes kept open beyond this are closed when unused for a while.
constexpr std::size_t MAX_OPEN_SIZES = 24;
// Counted in Open calls, not frames, because _tick advances only there.
constexpr std::uint64_t TRIM_AFTER_TICKS = 120;

// Libraries alive that started fontconfig: the last one to go shuts it down, which
// frees its configuration (kept for the whole run otherwise, and reported as a leak).
int fontconfigUsers = 0;

// Converts the whole hint, not just a prefix, so that "zh_TW" and "zh-tw" compare equal. The cast
// to unsigned char keeps tolower defined for bytes above 127.
std::string LowerPrefix(std::string_view hint) {
  std::string lower;
  for (char ch : hint) {
    lower.push_back(ch == '_' ? '-'
                              : static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
  }
  return lower;
}

}  // namespace

// Fonts must be closed while SDL_ttf is still running, hence this order. Each library undoes only
// what its own Init started, and fontconfig's shared state goes with the last user.
FontLibrary::~FontLibrary() {
  for (auto& [key, open] : _open) TTF_CloseFont(open.font);
  _open.clear();
  if (_ttfStarted) TTF_Quit();
  if (_fontconfigStarted && --fontconfigUsers == 0) FcFini();
}

// Each start is remembered separately, so calling Init again after fontconfig failed does not
// start SDL_ttf twice.
core::Result<void> FontLibrary::Init() {
  if (_ready) return core::Ok();
  if (!_ttfStarted) {
    if (TTF_Init() != 0)
      return core::Fail(std::string("ui text: SDL_ttf did not start: ") + TTF_GetError());
    _ttfStarted = true;
  }
  if (!_fontconfigStarted) {
    if (FcInit() != FcTrue) {
      return core::Fail("ui text: fontconfig did not start (no font configuration found)");
    }
    _fontconfigStarted = true;
    ++fontconfigUsers;
  }
  _ready = true;
  for (std::string_view language : UI_LANGUAGES) {
    const std::string key(language);
    if (_faces.find(key) != _faces.end()) continue;
    // A null result is stored as well. FaceFor then finds the key and returns nullptr without
    // searching or warning again.
    _faces[key] = Match(key, false);
    if (!_faces[key]) {
      core::Log::Warning("ui text: no font for language '" + key + "'; its text is not drawn");
    }
  }
  return core::Ok();
}

std::string FontLibrary::LanguageFor(Script script, std::string_view languageHint) {
  switch (script) {
    case Script::Common:
    case Script::Latin:
      return "en";
    case Script::Greek:
      return "el";
    case Script::Cyrillic:
      return "ru";
    case Script::Armenian:
      return "hy";
    case Script::Hebrew:
      return "he";
    case Script::Arabic:
      return "ar";
    case Script::Devanagari:
      return "hi";
    case Script::Bengali:
      return "bn";
    case Script::Thai:
      return "th";
    case Script::Georgian:
      return "ka";
    case Script::Hangul:
      return "ko";
    case Script::Kana:
      return "ja";
    case Script::Han: {
      // Han characters are shared between languages, so the hint picks the face. Traditional
      // Chinese spellings are tested first, then Japanese and Korean; all other hints get
      // Simplified Chinese.
      const std::string hint = LowerPrefix(languageHint);
      if (hint == "zh-tw" || hint == "zh-hk" || hint == "zh-hant" || hint == "hant") return "zh-tw";
      const Script hinted = ScriptFromHint(languageHint);
      if (hinted == Script::Kana) return "ja";
      if (hinted == Script::Hangul) return "ko";
      return "zh-cn";
    }
  }
  return "en";
}

// Looks in _faces first, under a key such as "hi" or "hi/bold", and asks fontconfig only for a key
// not seen before.
const FontFace* FontLibrary::FaceFor(Script script, bool bold, std::string_view languageHint) {
  if (!_ready) return nullptr;
  const std::string language = LanguageFor(script, languageHint);
  const std::string key = bold ? language + "/bold" : language;
  auto it = _faces.find(key);
  if (it != _faces.end()) return it->second.get();

  std::unique_ptr<FontFace> face = Match(language, bold);
  // The inner call passes bold as false, so it recurses only once. It also caches the regular face
  // and logs if that is missing, which is why this branch logs nothing.
  if (!face && bold) {
    // No bold face: embolden the regular one.
    if (const FontFace* regular = FaceFor(script, false, languageHint)) {
      // A copy, not the same object: Open keys its fonts by the face's address, so the emboldened
      // style never reaches the regular face's open fonts.
      face = std::make_unique<FontFace>(*regular);
      face->bold = true;
      face->syntheticBold = true;
    }
  } else if (!face) {
    core::Log::Warning("ui text: no font for language '" + language + "' (" + ScriptTag(script) +
                       " text); its text is not drawn");
  }
  // Entries are never removed or replaced once stored, so the pointer holds for the library's
  // lifetime. _open and _unopenable depend on that.
  return (_faces[key] = std::move(face)).get();
}

// Builds a pattern, lets fontconfig choose, then checks the choice. Returns nullptr when the best
// guess does not serve the language or weight.
std::unique_ptr<FontFace> FontLibrary::Match(const std::string& language, bool bold) {
  const auto* lang = reinterpret_cast<const FcChar8*>(language.c_str());
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcLangSet* langs = FcLangSetCreate();
  FcLangSetAdd(langs, lang);
  FcPatternAddLangSet(pattern, FC_LANG, langs);
  FcLangSetDestroy(langs);
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitutions must precede FcFontMatch: they apply the user's configuration and fill in
  // the values left unset.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return nullptr;

  std::unique_ptr<FontFace> face;
  FcChar8* file = nullptr;
  int index = 0;
  // Stays regular if the match reports no weight, so such a font is not accepted as bold.
  int weight = FC_WEIGHT_REGULAR;
  FcLangSet* has = nullptr;
  // FcFontMatch always returns its best guess: trust it only when it covers the language
  // (and, for bold, really is bold).
  const bool covers = FcPatternGetLangSet(match, FC_LANG, 0, &has) == FcResultMatch &&
                      FcLangSetHasLang(has, lang) != FcLangDifferentLang;
  FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
  if (covers && (!bold || weight >= FC_WEIGHT_DEMIBOLD) &&
      FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    face = std::make_unique<FontFace>();
    // The path belongs to `match`, so it is copied into the face before the pattern is destroyed
    // below.
    face->file = reinterpret_cast<const char*>(file);
    face->index = index;
    face->language = language;
    face->bold = bold;
  }
  FcPatternDestroy(match);
  return face;
}

// The library owns the returned font. TrimSizes may close it, so callers should ask again rather
// than keep the pointer.
TTF_Font* FontLibrary::Open(const FontFace& face, int pixelSize) {
  pixelSize = std::max(pixelSize, 1);
  ++_tick;
  auto it = _open.find({&face, pixelSize});
  if (it != _open.end()) {
    it->second.lastUse = _tick;
    return it->second.font;
  }
  // A face that failed once is refused at every size, which avoids opening the file and logging
  // again each time text is laid out.
  if (std::find(_unopenable.begin(), _unopenable.end(), &face) != _unopenable.end()) return nullptr;
  TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
  if (font == nullptr) {
    core::Log::Warning("ui text: cannot open font " + face.file + " (face " +
                       std::to_string(face.index) + "): " + TTF_GetError());
    _unopenable.push_back(&face);
    return nullptr;
  }
  if (face.syntheticBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  _open[{&face, pixelSize}] = OpenFont{font, _tick};
  return font;
}

void FontLibrary::TrimSizes() {
  if (_open.size() <= MAX_OPEN_SIZES) return;
  for (auto it = _open.begin(); it != _open.end();) {
    // At tick 500 a font last used at 379 is closed and one last used at 380 stays. More than
    // MAX_OPEN_SIZES may therefore remain open while all are in use.
    if (it->second.lastUse + TRIM_AFTER_TICKS < _tick) {
      TTF_CloseFont(it->second.font);
      it = _open.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace pw::platform::ui::draw

// The UI's fonts: for each script (and, for Chinese characters, each language) the face
// fontconfig finds on the system, regular or bold, opened with SDL_ttf at the pixel
// sizes the canvas asks for. A language without a font logs one line, once, and its
// text is left out; everything else goes on. Main thread only.
#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.hpp"
#include "platform/ui/draw/TextScript.hpp"

namespace pw::platform::ui::draw {

/// A font file (and face index in a collection) that fontconfig matched.
struct FontFace {
  std::string file;
  int index = 0;
  /// The fontconfig language it was matched for ("en", "hi", "ja", "zh-cn").
  std::string language;
  bool bold = false;
  /// No bold face was found: the regular one is emboldened by SDL_ttf.
  bool syntheticBold = false;
};

class FontLibrary {
 public:
  FontLibrary() = default;
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  /// Starts SDL_ttf and fontconfig and finds the regular faces of the game's languages
  /// (logging one line for each that has none). The error line only when SDL_ttf or
  /// fontconfig cannot start; then no text is drawn.
  core::Result<void> Init();
  bool Ready() const { return _ready; }

  /// The face that writes `script`. Chinese characters take the face of the language
  /// the hint names ("ja", "ko", "zh-TW"; Simplified Chinese otherwise). nullptr when
  /// the system has none (logged once per language).
  const FontFace* FaceFor(Script script, bool bold, std::string_view languageHint);
  /// The face opened at this pixel size (the em height), or nullptr when it cannot be
  /// opened (logged once per face).
  TTF_Font* Open(const FontFace& face, int pixelSize);
  /// Once many sizes are open (after resizing the window, say), closes those not asked
  /// for in the last hundred or so Open calls. Call once a frame, after drawing text.
  void TrimSizes();

  /// The fontconfig language that serves a script ("en" for Latin and Common).
  static std::string LanguageFor(Script script, std::string_view languageHint);

 private:
  struct OpenFont {
    TTF_Font* font = nullptr;
    std::uint64_t lastUse = 0;
  };
  std::unique_ptr<FontFace> Match(const std::string& language, bool bold);

  bool _ready = false;
  bool _ttfStarted = false;
  bool _fontconfigStarted = false;
  std::uint64_t _tick = 0;
  /// Keyed by language and weight ("hi/bold"); null when there is no such face.
  std::map<std::string, std::unique_ptr<FontFace>, std::less<>> _faces;
  std::map<std::pair<const FontFace*, int>, OpenFont> _open;
  std::vector<const FontFace*> _unopenable;
};

}  // namespace pw::platform::ui::draw

// QualitySettings: the graphics quality preset, by index. The game picks one (from the
// player's preferences); the renderer installs a listener and applies the preset's
// resolution scale, shadows and effects. The preset, the effect switches and the listener
// live in the process state: each engine starts with the default preset, both effects
// allowed and no listener. Main thread only.
#pragma once

#include <functional>
#include <string_view>

namespace pw::platform::render {

class QualitySettings {
 public:
  static constexpr int LEVEL_COUNT = 8;
  /// The two presets the game offers the player.
  static constexpr int LOW = 6;
  static constexpr int HIGH = 7;
  static constexpr int DEFAULT_LEVEL = HIGH;

  static int QualityLevel();
  /// 0 to LEVEL_COUNT - 1; other values log one line and change nothing. The listener
  /// hears a change (not a repeat of the current level).
  static void SetQualityLevel(int index);
  /// "fastest", "fast", "simple", "good", "beautiful", "fantastic", "low", "high";
  /// empty for an index out of range.
  static std::string_view LevelName(int index);
  /// Whether a preset casts real shadows (a depth map from the sun around the near view:
  /// HIGH and the three richest of the older presets) or leaves the aeroplane its soft
  /// patch below it (LOW and the others). Out of range: false.
  static bool ShadowMaps(int index);

  /// The player's switches for two camera effects (on unless switched off): with one off,
  /// the renderer skips that effect whatever the camera's effect components say (bloom:
  /// BloomEffect; film grain: NoiseAndScratchesEffect).
  static bool BloomAllowed();
  static void SetBloomAllowed(bool allowed);
  static bool FilmGrainAllowed();
  static void SetFilmGrainAllowed(bool allowed);

  /// The renderer's hook: called with the new level. One listener; an empty function
  /// removes it. The renderer reads QualityLevel() when it installs itself.
  static void SetListener(std::function<void(int)> listener);
};

}  // namespace pw::platform::render

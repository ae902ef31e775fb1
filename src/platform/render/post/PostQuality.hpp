// PostQuality: how much work the post-effects do at a quality preset (QualitySettings'
// index). Bloom is the expensive part under a software renderer, so the presets differ
// in the resolution its chain starts at and in its number of blur levels. Every preset
// ends the chain near 1/64 of the render size, so the glow spreads as far across the
// screen at every preset and render scale; the colour steps are the same at all of them.
#pragma once

namespace pw::platform::render::post {

struct PostQuality {
  /// The bloom chain's first level is the render size divided by this (2, 4 or 8).
  int bloomDivisor = 2;
  /// Levels of the chain, the first included; each next one is half as large.
  int bloomLevels = 6;

  /// HIGH (7) and 4-5: from half resolution, 6 levels. LOW (6) and 2-3: from quarter
  /// resolution, 5 levels. 0-1: from an eighth, 4 levels. Out-of-range levels are
  /// clamped.
  static PostQuality ForLevel(int level);
};

}  // namespace pw::platform::render::post

// PostQuality: how much work the post-effects do at a quality preset (QualitySettings'
// index). Bloom is the expensive part under a software renderer, so the presets differ
// in the resolution its chain starts at and in its number of blur levels. The chain
// starts at a quarter of the render size at most: a wide glow needs no finer level, and
// under a software renderer each full-screen pass and each level switch costs a frame's
// share. Every preset ends the chain at 1/64 of the render size, so the glow spreads as
// far across the screen at every preset and render scale; the colour steps are the same
// at all of them.
#pragma once

namespace pw::platform::render::post {

struct PostQuality {
  /// The bloom chain's first level is the render size divided by this (4 or 8).
  int bloomDivisor = 4;
  /// Levels of the chain, the first included; each next one is half as large.
  int bloomLevels = 5;

  /// HIGH (7) and 4-5: from a quarter of the resolution, 5 levels (to 1/64). LOW (6) and
  /// 0-3: from an eighth, 4 levels (to 1/64). Out-of-range levels are clamped.
  static PostQuality ForLevel(int level);
};

}  // namespace pw::platform::render::post

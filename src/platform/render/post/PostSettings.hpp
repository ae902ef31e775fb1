// PostSettings: what the post-effects do this frame, read from the effect components on
// the camera's object. An effect whose component is absent or disabled, or that the player
// switched off (QualitySettings: bloom, film grain), does nothing. The
// runner builds one per frame (after the late per-frame calls) and hands it to
// PostChain::Finish. Main thread only.
#pragma once

namespace pw::platform::render {
class Camera;
}

namespace pw::platform::render::post {

struct PostSettings {
  bool bloomEnabled = false;
  /// How strongly the glow is added (0 = none).
  float bloomIntensity = 0;
  /// Linear brightness above which a pixel glows; 0 makes everything glow.
  float bloomThreshold = 1;

  bool colorCorrectionEnabled = false;
  /// 1 = as drawn, 0 = grey, above 1 = more vivid.
  float saturation = 1;

  bool noiseEnabled = false;
  /// 0 = none, 1 = strong.
  float grainIntensity = 0;
  float scratchIntensity = 0;

  /// Real seconds since start-up: animates the grain and the scratches (they keep moving
  /// while the game's time scale is 0, as a film projector would).
  double timeSeconds = 0;

  /// The camera's object's BloomEffect, ColorCorrectionEffect and
  /// NoiseAndScratchesEffect (each counts when active and enabled), with timeSeconds set
  /// to the real time since start-up.
  static PostSettings FromCamera(const Camera& camera);
};

}  // namespace pw::platform::render::post

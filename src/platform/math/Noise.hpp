// Smooth 2D gradient noise for wind gusts, cloud drift and level terrain. Deterministic:
// the same coordinates give the same value on every machine and every run.
#pragma once

namespace pw::platform::math {

/// Improved Perlin noise at (x, y), in [0, 1] with 0.5 at every integer lattice point.
/// Continuous with continuous first and second derivatives; features are about one unit
/// across, so scale the coordinates to pick the feature size. Inputs must be finite.
float Perlin(float x, float y);

/// Sum of `octaves` layers of Perlin noise, each `lacunarity` times finer and `gain` times
/// weaker than the one before, normalised back into [0, 1] (0.5 is the average level).
/// The first layer is Perlin(x, y) itself; fewer than one octave counts as one.
float FractalPerlin(float x, float y, int octaves = 4, float lacunarity = 2.0f, float gain = 0.5f);

}  // namespace pw::platform::math

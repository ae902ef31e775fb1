// Improved Perlin noise in 2D with the game's own fixed permutation table.
#include "platform/math/Noise.hpp"

#include <array>
#include <cmath>
#include <cstdint>

#include "platform/math/Random.hpp"

namespace pw::platform::math {
namespace {

// The permutation is a shuffle of 0..255 made at compile time from a fixed seed, so it is
// the same in every build. Changing the seed changes every level's terrain.
constexpr uint64_t PERMUTATION_SEED = 0x504150455257494EULL;

constexpr std::array<uint8_t, 512> MakePermutation() {
  std::array<uint8_t, 256> p{};
  for (int i = 0; i < 256; ++i) p[i] = static_cast<uint8_t>(i);
  uint64_t state = PERMUTATION_SEED;
  for (int i = 255; i > 0; --i) {
    const uint64_t z = SplitMix64(state);
    const int j = static_cast<int>(z % static_cast<uint64_t>(i + 1));
    const uint8_t t = p[i];
    p[i] = p[j];
    p[j] = t;
  }
  std::array<uint8_t, 512> doubled{};
  for (int i = 0; i < 512; ++i) doubled[i] = p[i & 255];
  return doubled;
}

constexpr std::array<uint8_t, 512> PERM = MakePermutation();

// 6t^5 - 15t^4 + 10t^3: zero first and second derivative at 0 and 1.
inline float Fade(float t) {
  return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Dot product of the offset (x, y) with one of the four diagonal gradients (+-1, +-1).
// With these gradients the raw noise stays within [-1, 1].
inline float Gradient(uint8_t hash, float x, float y) {
  return ((hash & 1) ? -x : x) + ((hash & 2) ? -y : y);
}

inline float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

}  // namespace

float Perlin(float x, float y) {
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  // Through int64 so that large coordinates wrap the lattice instead of overflowing.
  const int xi = static_cast<int>(static_cast<int64_t>(fx) & 255);
  const int yi = static_cast<int>(static_cast<int64_t>(fy) & 255);
  const float dx = x - fx;
  const float dy = y - fy;
  const float u = Fade(dx);
  const float v = Fade(dy);

  const int a = PERM[xi] + yi;
  const int b = PERM[xi + 1] + yi;
  const float n00 = Gradient(PERM[a], dx, dy);
  const float n10 = Gradient(PERM[b], dx - 1.0f, dy);
  const float n01 = Gradient(PERM[a + 1], dx, dy - 1.0f);
  const float n11 = Gradient(PERM[b + 1], dx - 1.0f, dy - 1.0f);
  const float n = Lerp(Lerp(n00, n10, u), Lerp(n01, n11, u), v);
  return 0.5f + 0.5f * n;
}

float FractalPerlin(float x, float y, int octaves, float lacunarity, float gain) {
  if (octaves < 1) octaves = 1;
  float sum = 0.0f;
  float weight = 0.0f;
  float amplitude = 1.0f;
  float frequency = 1.0f;
  for (int i = 0; i < octaves; ++i) {
    // Shift each finer layer so the lattice points of all layers do not line up at the
    // origin (where every layer would read exactly 0.5).
    const float shift = static_cast<float>(i) * 31.7f;
    sum += amplitude * (Perlin(x * frequency + shift, y * frequency - shift) - 0.5f);
    weight += std::fabs(amplitude);
    amplitude *= gain;
    frequency *= lacunarity;
  }
  if (weight == 0.0f) return 0.5f;
  return 0.5f + sum / weight;
}

}  // namespace pw::platform::math

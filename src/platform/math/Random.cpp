// xoshiro256** behind the game's Random, with splitmix64 to spread a seed over its state.
#include "platform/math/Random.hpp"

#include <algorithm>
#include <cmath>
#include <random>

namespace pw::platform::math {
namespace {

struct State {
  uint64_t s[4];
  bool seeded;
};

// Zero-initialised before any code runs, so Random works even from static constructors.
State generatorState{};

inline uint64_t Rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

void SeedState(uint64_t seed) {
  uint64_t x = seed;
  for (uint64_t& word : generatorState.s) word = SplitMix64(x);
  generatorState.seeded = true;
}

void SeedFromDevice() {
  std::random_device device;
  const uint64_t hi = device();
  const uint64_t lo = device();
  SeedState((hi << 32) ^ lo);
}

inline uint64_t Next() {
  if (!generatorState.seeded) SeedFromDevice();
  uint64_t* s = generatorState.s;
  const uint64_t result = Rotl(s[1] * 5, 7) * 9;
  const uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

// 24 random bits mapped onto [0, 1] with both ends reachable; every value is exact in float.
inline float NextUnitInclusive() {
  constexpr float SCALE = 1.0f / 16777215.0f;  // 1 / (2^24 - 1)
  return static_cast<float>(Next() >> 40) * SCALE;
}

// Uniform in [-1, 1].
inline float NextSigned() {
  return NextUnitInclusive() * 2.0f - 1.0f;
}

}  // namespace

void Random::Seed(uint64_t seed) {
  SeedState(seed);
}

uint64_t Random::NextBits() {
  return Next();
}

float Random::Value() {
  return NextUnitInclusive();
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);  // <= 2^32 - 1
  // Lemire's multiply-and-reject: unbiased, and almost never loops.
  uint64_t m = (Next() >> 32) * span;
  uint64_t low = m & 0xFFFFFFFFULL;
  if (low < span) {
    const uint64_t threshold = (0x100000000ULL - span) % span;
    while (low < threshold) {
      m = (Next() >> 32) * span;
      low = m & 0xFFFFFFFFULL;
    }
  }
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(m >> 32));
}

float Random::Range(float min, float max) {
  const float t = NextUnitInclusive();
  const float v = min + (max - min) * t;
  // Rounding in the blend could step a hair past the far bound.
  return std::clamp(v, std::min(min, max), std::max(min, max));
}

Vec3 Random::InsideUnitSphere() {
  // Rejection from the cube: about 1.9 tries on average, and exactly uniform.
  for (;;) {
    const Vec3 p(NextSigned(), NextSigned(), NextSigned());
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
  }
}

Vec3 Random::OnUnitSphere() {
  // Uniform height and uniform longitude give a uniform direction (Archimedes).
  const float z = NextSigned();
  const float phi = NextUnitInclusive() * 2.0f * PI;
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return Vec3(r * std::cos(phi), r * std::sin(phi), z);
}

Vec2 Random::InsideUnitCircle() {
  for (;;) {
    const Vec2 p(NextSigned(), NextSigned());
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

Quat Random::Rotation() {
  // Shoemake's method: uniform over the rotation group.
  const float u1 = NextUnitInclusive();
  const float a = NextUnitInclusive() * 2.0f * PI;
  const float b = NextUnitInclusive() * 2.0f * PI;
  const float s1 = std::sqrt(1.0f - u1);
  const float s2 = std::sqrt(u1);
  const Quat q(s2 * std::cos(b), s1 * std::sin(a), s1 * std::cos(a), s2 * std::sin(b));
  const float len = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
  return Quat(q.w / len, q.x / len, q.y / len, q.z / len);
}

}  // namespace pw::platform::math

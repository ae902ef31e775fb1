// Tests of the shared random generator: repeatable seeding, bounds and even spread.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "MathExpect.hpp"
#include "platform/math/Random.hpp"
#include "platform/math/Rotation.hpp"

namespace pw::platform::math {
namespace {

using testing::QuatLength;
using testing::Str;

// One of every kind of draw, so a replay test sees every path through the generator.
std::vector<float> DrawMix() {
  std::vector<float> out;
  for (int i = 0; i < 20; ++i) {
    out.push_back(Random::Value());
    out.push_back(static_cast<float>(Random::Range(-5, 17)));
    out.push_back(Random::Range(-2.0f, 3.0f));
    const Vec3 p = Random::InsideUnitSphere();
    out.insert(out.end(), {p.x, p.y, p.z});
    const Quat q = Random::Rotation();
    out.insert(out.end(), {q.w, q.x, q.y, q.z});
  }
  return out;
}

TEST(Random, SameSeedReplaysTheSameSequence) {
  Random::Seed(1234);
  const std::vector<float> first = DrawMix();
  Random::Seed(99);
  const std::vector<float> other = DrawMix();
  Random::Seed(1234);
  const std::vector<float> again = DrawMix();
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
}

TEST(Random, SequenceStaysTheSameBetweenBuilds) {
  // Recorded --seed runs replay only while these hold; the generator is our own code for
  // exactly this reason.
  Random::Seed(42);
  const std::vector<uint64_t> expected = {0x15780B2E0C2EC716ULL, 0x6104D9866D113A7EULL,
                                          0xAE17533239E499A1ULL, 0xECB8AD4703B360A1ULL};
  for (uint64_t e : expected) EXPECT_EQ(Random::NextBits(), e);
  Random::Seed(0);
  std::vector<int> ints;
  for (int i = 0; i < 8; ++i) ints.push_back(Random::Range(0, 100));
  EXPECT_EQ(ints, (std::vector<int>{60, 74, 10, 41, 73, 99, 42, 53}));
}

TEST(Random, SplitMix64IsTheStandardSequence) {
  // Seeding, the noise's permutation and the terrain's noise places all hash through it.
  uint64_t state = 0;
  EXPECT_EQ(SplitMix64(state), 0xE220A8397B1DCDAFULL);
  EXPECT_EQ(SplitMix64(state), 0x6E789E6AA1B965F4ULL);
  EXPECT_EQ(SplitMix64(state), 0x06C45D188009454FULL);
  EXPECT_EQ(state, 3 * SPLITMIX64_INCREMENT);
  EXPECT_EQ(SplitMix64Mix(SPLITMIX64_INCREMENT), 0xE220A8397B1DCDAFULL);
  static_assert(SplitMix64Mix(0) == 0, "usable in constant expressions");
}

TEST(Random, ValueCoversZeroToOne) {
  Random::Seed(3);
  double sum = 0.0;
  float lo = 1.0f, hi = 0.0f;
  const int n = 100000;
  for (int i = 0; i < n; ++i) {
    const float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_NEAR(sum / n, 0.5, 0.01);
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
}

TEST(Random, IntRangeExcludesMaxAndHitsEveryValueEvenly) {
  Random::Seed(5);
  const int n = 60000;
  std::vector<int> counts(6, 0);
  for (int i = 0; i < n; ++i) {
    const int v = Random::Range(-3, 3);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 3);
    ++counts[v + 3];
  }
  for (int c : counts) EXPECT_NEAR(c, n / 6, n / 60) << "counts are uneven";
}

TEST(Random, IntRangeEdges) {
  Random::Seed(6);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_EQ(Random::Range(7, 8), 7);
    EXPECT_EQ(Random::Range(5, 5), 5);    // empty range gives min
    EXPECT_EQ(Random::Range(5, -10), 5);  // reversed range gives min
    const int wide = Random::Range(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
  }
  // The full span is used: both halves of the int range show up.
  int negatives = 0;
  for (int i = 0; i < 1000; ++i) negatives += Random::Range(INT_MIN, INT_MAX) < 0 ? 1 : 0;
  EXPECT_GT(negatives, 400);
  EXPECT_LT(negatives, 600);
}

TEST(Random, FloatRangeStaysWithinBounds) {
  Random::Seed(8);
  struct Case {
    float min, max;
  };
  for (const Case& c : {Case{-2.0f, 3.0f}, Case{0.1f, 0.3f}, Case{5.0f, -1.0f}, Case{4.0f, 4.0f},
                        Case{1e6f, 1e6f + 1.0f}}) {
    const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    for (int i = 0; i < 5000; ++i) {
      const float v = Random::Range(c.min, c.max);
      ASSERT_GE(v, lo) << c.min << " " << c.max;
      ASSERT_LE(v, hi) << c.min << " " << c.max;
    }
  }
}

TEST(Random, InsideUnitSphereFillsTheBallEvenly) {
  Random::Seed(9);
  const int n = 40000;
  int innerHalf = 0;
  Vec3 sum(0.0f);
  for (int i = 0; i < n; ++i) {
    const Vec3 p = Random::InsideUnitSphere();
    ASSERT_LE(Magnitude(p), 1.0f) << Str(p);
    if (Magnitude(p) < 0.5f) ++innerHalf;
    sum += p;
  }
  // A uniform ball has 1/8 of its points within half the radius (not 1/2, as a uniform
  // radius would give).
  EXPECT_NEAR(static_cast<double>(innerHalf) / n, 0.125, 0.01);
  EXPECT_LT(Magnitude(sum / static_cast<float>(n)), 0.02f);
}

TEST(Random, OnUnitSphereIsUnitAndUniform) {
  Random::Seed(10);
  const int n = 40000;
  int cap = 0;
  Vec3 sum(0.0f);
  for (int i = 0; i < n; ++i) {
    const Vec3 p = Random::OnUnitSphere();
    ASSERT_NEAR(Magnitude(p), 1.0f, 1e-5f) << Str(p);
    // Caps around each axis: a uniform direction lands within 60 degrees of +x a quarter
    // of the time.
    if (p.x > 0.5f) ++cap;
    sum += p;
  }
  EXPECT_NEAR(static_cast<double>(cap) / n, 0.25, 0.01);
  EXPECT_LT(Magnitude(sum / static_cast<float>(n)), 0.02f);
}

TEST(Random, InsideUnitCircleFillsTheDiscEvenly) {
  Random::Seed(11);
  const int n = 40000;
  int innerHalf = 0;
  for (int i = 0; i < n; ++i) {
    const Vec2 p = Random::InsideUnitCircle();
    const float r = std::sqrt(p.x * p.x + p.y * p.y);
    ASSERT_LE(r, 1.0f);
    if (r < 0.5f) ++innerHalf;
  }
  EXPECT_NEAR(static_cast<double>(innerHalf) / n, 0.25, 0.01);
}

TEST(Random, RotationIsUnitAndUniform) {
  Random::Seed(12);
  const int n = 40000;
  int small = 0;
  Vec3 forwardSum(0.0f);
  for (int i = 0; i < n; ++i) {
    const Quat q = Random::Rotation();
    ASSERT_NEAR(QuatLength(q), 1.0f, 1e-5f) << Str(q);
    if (Angle(QUAT_IDENTITY, q) < 90.0f) ++small;
    forwardSum += Forward(q);
  }
  // For uniform rotations P(angle < t) = (t - sin t) / pi; random euler angles or a random
  // axis with a uniform angle would miss this.
  const double t = PI / 2.0;
  EXPECT_NEAR(static_cast<double>(small) / n, (t - std::sin(t)) / PI, 0.01);
  EXPECT_LT(Magnitude(forwardSum / static_cast<float>(n)), 0.02f);
}

}  // namespace
}  // namespace pw::platform::math

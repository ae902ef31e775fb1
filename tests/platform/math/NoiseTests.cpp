// Tests of the gradient noise: its range, lattice values, smoothness and stability.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/math/Noise.hpp"

namespace pw::platform::math {
namespace {

TEST(Noise, PerlinStaysInRangeAndUsesIt) {
  float lo = 1.0f, hi = 0.0f;
  for (float y = -40.0f; y < 40.0f; y += 0.073f) {
    for (float x = -40.0f; x < 40.0f; x += 0.091f) {
      const float v = Perlin(x, y);
      ASSERT_GE(v, -0.05f) << x << ", " << y;
      ASSERT_LE(v, 1.05f) << x << ", " << y;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  }
  // Not flat: the field swings well to both sides of 0.5.
  EXPECT_LT(lo, 0.2f);
  EXPECT_GT(hi, 0.8f);
}

TEST(Noise, PerlinIsHalfAtLatticePoints) {
  for (int y = -300; y <= 300; y += 37) {
    for (int x = -300; x <= 300; x += 41) {
      EXPECT_FLOAT_EQ(Perlin(static_cast<float>(x), static_cast<float>(y)), 0.5f) << x << ", " << y;
    }
  }
  EXPECT_NE(Perlin(0.5f, 0.5f), 0.5f);
}

TEST(Noise, PerlinIsContinuousAcrossCellEdges) {
  // Steps straddling each lattice line in x and in y change the value by no more than a
  // bounded slope allows; a wrong corner hash or fade shows up as a jump here.
  const float h = 1e-3f;
  for (int k = -20; k <= 20; ++k) {
    const float edge = static_cast<float>(k);
    for (float s = -3.0f; s < 3.0f; s += 0.137f) {
      EXPECT_LT(std::fabs(Perlin(edge + h, s) - Perlin(edge - h, s)), 4.0f * h)
          << edge << ", " << s;
      EXPECT_LT(std::fabs(Perlin(s, edge + h) - Perlin(s, edge - h)), 4.0f * h)
          << s << ", " << edge;
    }
  }
}

TEST(Noise, PerlinSlopeIsContinuousAcrossCellEdges) {
  // The quintic fade makes the slope match on both sides of a lattice line.
  const float h = 1e-3f;
  for (int k = -5; k <= 5; ++k) {
    const float edge = static_cast<float>(k);
    for (float y = 0.05f; y < 4.0f; y += 0.31f) {
      const float left = (Perlin(edge, y) - Perlin(edge - h, y)) / h;
      const float right = (Perlin(edge + h, y) - Perlin(edge, y)) / h;
      EXPECT_NEAR(left, right, 0.05f) << edge << ", " << y;
    }
  }
}

TEST(Noise, PerlinValuesStayTheSameBetweenBuilds) {
  // The terrain of saved levels depends on these; changing the table or the gradients moves
  // every hill.
  EXPECT_FLOAT_EQ(Perlin(0.5f, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(Perlin(12.3f, -4.56f), 0.663970172f);
  EXPECT_FLOAT_EQ(Perlin(-100.3f, 77.9f), 0.356506467f);
}

TEST(Noise, FractalPerlinStaysInUnitRange) {
  for (int octaves : {1, 3, 6}) {
    for (float y = -10.0f; y < 10.0f; y += 0.17f) {
      for (float x = -10.0f; x < 10.0f; x += 0.19f) {
        const float v = FractalPerlin(x, y, octaves, 2.0f, 0.5f);
        ASSERT_GE(v, 0.0f) << octaves << " " << x << ", " << y;
        ASSERT_LE(v, 1.0f) << octaves << " " << x << ", " << y;
      }
    }
  }
  // Odd settings stay in range too.
  EXPECT_GE(FractalPerlin(0.3f, 0.7f, 5, 3.0f, -0.8f), 0.0f);
  EXPECT_LE(FractalPerlin(0.3f, 0.7f, 5, 3.0f, -0.8f), 1.0f);
  EXPECT_FLOAT_EQ(FractalPerlin(0.3f, 0.7f, 3, 2.0f, 0.0f), Perlin(0.3f, 0.7f));
}

TEST(Noise, FractalPerlinBuildsOnTheFirstOctave) {
  const float x = 3.21f, y = -1.7f;
  EXPECT_FLOAT_EQ(FractalPerlin(x, y, 1, 2.0f, 0.5f), Perlin(x, y));
  EXPECT_FLOAT_EQ(FractalPerlin(x, y, 0, 2.0f, 0.5f), Perlin(x, y));
  EXPECT_NE(FractalPerlin(x, y, 4, 2.0f, 0.5f), Perlin(x, y));
  // Finer octaves are shifted, so the origin is not pinned to 0.5 like a lattice point.
  EXPECT_NE(FractalPerlin(0.0f, 0.0f, 4, 2.0f, 0.5f), 0.5f);
}

}  // namespace
}  // namespace pw::platform::math

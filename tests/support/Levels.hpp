// The game's levels, and suites whose cases run once for each of them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/TestGame.hpp"

namespace pw::test {

/// The levels' scene names, build indices 1 to 3.
inline constexpr const char* LEVELS[] = {"Level1", "Level2", "Level3"};

/// The fixture of a suite run once for each level (GetParam() is the level's scene name):
/// a test game with the platform services. The case loads the level when it is ready for
/// it (after seeding, or after making the autopilot).
class LevelTest : public ::testing::TestWithParam<const char*> {
 protected:
  std::string Level() const { return GetParam(); }

  TestGame game{Services::Platform};
};

/// A level case's name: the level's.
struct LevelName {
  std::string operator()(const ::testing::TestParamInfo<const char*>& level) const {
    return level.param;
  }
};

}  // namespace pw::test

/// Runs every case of a suite whose fixture derives from LevelTest once for each level,
/// each named by its level (Levels/Suite.Case/Level2).
#define PW_TEST_EACH_LEVEL(suite)                                                  \
  INSTANTIATE_TEST_SUITE_P(Levels, suite, ::testing::ValuesIn(::pw::test::LEVELS), \
                           ::pw::test::LevelName())

#include "game/run/run_score.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/testing/restore.h"

namespace {

// Points past what a score holds (a partner's line can carry any) stop the
// score at the end of its range, and an ordinary score adds up exactly.
TEST(RunScore, AddsExactlyAndStopsAtTheEndsOfItsRange) {
  const platform_testing::Restore<RunScore> kept{runScore};
  runScore = RunScore{};
  constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();
  for (int i = 0; i < 50; ++i) addScore(100);
  EXPECT_EQ(runScore.value(), 5000);
  for (int i = 0; i < 3; ++i) addScore(most);
  EXPECT_EQ(runScore.value(), most);
  addScore(-1000);
  EXPECT_EQ(runScore.value(), most - 1000);
  for (int i = 0; i < 3; ++i) addScore(least);
  EXPECT_EQ(runScore.value(), least);
  addScore(250);
  EXPECT_EQ(runScore.value(), least + 250);
}

}  // namespace

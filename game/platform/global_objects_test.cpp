#include "game/run/run_counters.h"

#include <gtest/gtest.h>

#include "game/core/game_globals.h"
#include "game/frame/game_helpers.h"
#include "game/hud/hud_services.h"
#include "game/net/net_session.h"
#include "game/platform/deferred_actions.h"
#include "game/platform/level_start.h"
#include "game/platform/main_loop.h"

namespace {

TEST(GlobalObjects, UsableBeforeStartUp) {
  EXPECT_EQ(windowTitle, u"Kelt vUNK");
  EXPECT_EQ(buildText, "buildString uninit");
  EXPECT_EQ(versionText, "versionString uninit");
  for (const auto& c : runCounters) {
    EXPECT_EQ(c.value(), 0);
    EXPECT_LT(c.base(), 10000u);
  }
  for (const auto& slot : activeFonts) EXPECT_EQ(slot.plain, nullptr);
  EXPECT_EQ(SignalDisplay::duration, 3000.0);
  EXPECT_EQ(chunkQueryEndpoint, chunkServiceBase + "/chunk/query");
  EXPECT_EQ(chunkPlaythroughEndpoint, chunkServiceBase + "/chunk/playthrough");
}

TEST(Helpers, AddScoreSplitsThePointsButKeepsTheirSum) {
  runScore = {};
  int ones = 0;
  for (int i = 0; i < 200; ++i) {
    const int before = runScore.part1;
    addScore(100);
    const int r = runScore.part1 - before;
    EXPECT_GE(r, -10);
    EXPECT_LE(r, 10);
    EXPECT_NE(r, 0);
    ones += r == 1;
  }
  EXPECT_EQ(runScore.value(), 20000);
  EXPECT_GT(ones, 0);
}

TEST(Helpers, SmallOnes) {
  EXPECT_FLOAT_EQ(distance3(0, 0, 0, 1, 2, 2), 3);
  EXPECT_TRUE(firstTimeLatch());
  EXPECT_FALSE(firstTimeLatch());
  const auto marker = queueDelayedHitMarker(12.5, 3);
  EXPECT_EQ(marker.time, 12.5);
  EXPECT_EQ(marker.size, 3);
  Int4 four;
  four.set(1, 2, 3, 4);
  EXPECT_EQ(four.d, 4);
}

TEST(SecondPlayer, JoiningStartsTheChallengeChecksOnce) {
  processPlayerCount = 1;
  challengeCheckState = 1;
  dailyEntryState = weeklyEntryState = 2;
  addLocalSecondPlayer();
  EXPECT_EQ(runPlayerCount, 2);
  EXPECT_EQ(statisticsBlock, 2);
  EXPECT_EQ(challengeCheckState, 4);
  EXPECT_EQ(dailyEntryState, 0);
  challengeCheckState = 1;
  addLocalSecondPlayer();  // already two: the checks are not restarted
  EXPECT_EQ(challengeCheckState, 1);
  processPlayerCount = 1;
  runPlayerCount = 1;
  statisticsBlock = 0;
}
}  // namespace

#include "game/platform/global_objects.h"

#include <gtest/gtest.h>

#include "game/hud/hud_services.h"
#include "game/net/net_session.h"
#include "game/platform/deferred_actions.h"
#include "game/platform/game_globals.h"
#include "game/platform/game_helpers.h"
#include "game/platform/level_start.h"
#include "game/platform/main_loop.h"

namespace {

TEST(GlobalObjects, UsableBeforeStartUp) {
  EXPECT_EQ(windowTitle, u"Kelt vUNK");
  EXPECT_EQ(buildText, "buildString uninit");
  EXPECT_EQ(versionText, "versionString uninit");
  for (const auto& c : runCounters) {
    EXPECT_EQ(c.value, c.copy);
    EXPECT_LT(c.value, 10000);
  }
  for (const auto& slot : activeFonts) EXPECT_EQ(slot.plain, nullptr);
  EXPECT_EQ(SignalDisplay::duration, 3000.0);
  EXPECT_EQ(chunkQueryEndpoint, chunkServiceBase + "/chunk/query");
  EXPECT_EQ(chunkPlaythroughEndpoint, chunkServiceBase + "/chunk/playthrough");
}

TEST(GlobalObjects, ARunResetKeepsTheCampaignCounters) {
  for (auto& c : runCounters) c = {7, 7};
  gameMode = 5;
  levelNumber = 3;
  levelStage = 8;
  frameStep = 0;
  GameGlobals::resetRun();
  EXPECT_EQ(runCounters[0].value, 7);
  EXPECT_EQ(runCounters[1].value, 7);
  EXPECT_EQ(runCounters[2].value, 0);
  EXPECT_EQ(levelNumber, -1);
  EXPECT_EQ(levelStage, 12);
  EXPECT_EQ(frameStep, 17);
  gameMode = 0;
  GameGlobals::resetRun();
  EXPECT_EQ(runCounters[0].value, 0);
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

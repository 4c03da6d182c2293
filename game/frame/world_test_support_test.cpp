// The world tests' guards put back everything they keep, so that a test
// that ends early leaves none of it for the next.
#include "game/frame/world_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/level/level_services.h"
#include "game/levelgen/level_passes.h"
#include "game/net/net_session_restore.h"

namespace {

// What a level clear sets, at values the clear never leaves; the test's own
// guard puts the values it found back.
class LevelClearGuard : public ::testing::Test {
 protected:
  void SetUp() override {
    currentLevel.levelStage = 3, gameClocks.stageClock = 11, gameClocks.runStartClock = 12,
    gameClocks.gameClock = 900;
    currentLevel.levelTransition = true, gameClocks.frameCounter = 13, machineTeleports.exitNoticeEnd = 14;
    cameraState.lookOffset.Set(1, 2), cameraState.lookVelocity.Set(3, 4);
    coopWaitNotice.active = true;
    bossGatePush.reported = true;
    levelPlan.runPieces.assign(2, RunPiece(2, 5, "phase"));
    machineTeleports.teleportArrivals.assign(1, TeleportArrival{1, {2, 3}, 4, true});
    levelMarks.hazardLinkCounters[2] = 15;
    levelMarks.shopItemAnchor = {16, 17}, levelMarks.endItemAnchor = {18, 19};
    levelMarks.ecMinibossAreaSet = levelMarks.minibossChestPending = placementValues.giantPlaced = true;
    nextBoltPairId = 20;
    lakituRailStart = 21, lakituRailEnd = 22;
    runState.warpPending = runState.warpPointSet = true;
  }
  void expectAsSet() const {
    EXPECT_EQ(currentLevel.levelStage, 3);
    EXPECT_EQ(gameClocks.stageClock, 11);
    EXPECT_EQ(gameClocks.runStartClock, 12);
    EXPECT_TRUE(currentLevel.levelTransition);
    EXPECT_EQ(gameClocks.frameCounter, 13);
    EXPECT_EQ(machineTeleports.exitNoticeEnd, 14);
    EXPECT_EQ(cameraState.lookOffset, b2Vec2(1, 2));
    EXPECT_EQ(cameraState.lookVelocity, b2Vec2(3, 4));
    EXPECT_TRUE(coopWaitNotice.active);
    EXPECT_TRUE(bossGatePush.reported);
    EXPECT_EQ(levelPlan.runPieces.size(), 2u);
    EXPECT_EQ(machineTeleports.teleportArrivals.size(), 1u);
    EXPECT_EQ(levelMarks.hazardLinkCounters[2], 15);
    EXPECT_EQ(levelMarks.shopItemAnchor, (TilePoint{16, 17}));
    EXPECT_EQ(levelMarks.endItemAnchor, (TilePoint{18, 19}));
    EXPECT_TRUE(levelMarks.ecMinibossAreaSet);
    EXPECT_TRUE(levelMarks.minibossChestPending);
    EXPECT_TRUE(placementValues.giantPlaced);
    EXPECT_EQ(nextBoltPairId, 20);
    EXPECT_EQ(lakituRailStart, 21);
    EXPECT_EQ(lakituRailEnd, 22);
    EXPECT_TRUE(runState.warpPending);
    EXPECT_TRUE(runState.warpPointSet);
  }

 private:
  RestoreAtEnd<currentLevel.levelStage, gameClocks.stageClock, gameClocks.runStartClock, gameClocks.gameClock,
               currentLevel.levelTransition, gameClocks.frameCounter, machineTeleports.exitNoticeEnd,
               cameraState.lookOffset, cameraState.lookVelocity, bossGatePush, levelPlan.runPieces,
               machineTeleports.teleportArrivals, levelMarks.hazardLinkCounters, levelMarks.shopItemAnchor,
               levelMarks.endItemAnchor, levelMarks.ecMinibossAreaSet, levelMarks.minibossChestPending,
               placementValues.giantPlaced, nextBoltPairId, lakituRailStart, lakituRailEnd>
      found_;
  platform_testing::Restore<bool, bool, bool> flags_{coopWaitNotice.active, runState.warpPending,
                                                     runState.warpPointSet};
};

TEST_F(LevelClearGuard, PutsBackAllThatALevelClearSets) {
  {
    zarn::testing::LevelClearRestore guard;
    clearLevelWorld(0);
    // The clear moved each of them: the guard has something to put back.
    EXPECT_EQ(currentLevel.levelStage, kLevelStageRunStart);
    EXPECT_FALSE(placementValues.giantPlaced);
    EXPECT_TRUE(levelPlan.runPieces.empty());
    EXPECT_EQ(levelMarks.hazardLinkCounters[2], 0);
  }
  expectAsSet();
}

}  // namespace

// The world tests' guards put back everything they keep, so that a test
// that ends early leaves none of it for the next.
#include "game/frame/world_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "game/core/options.h"
#include "game/core/sound_system.h"
#include "game/frame/chunk_room_harness.h"
#include "game/fx/vfx.h"
#include "game/level/level_marks.h"
#include "game/level/level_services.h"
#include "game/level/shop_offers.h"
#include "game/levelgen/enemy_placement.h"
#include "game/levelgen/level_passes.h"
#include "game/net/net_session_restore.h"
#include "game/render/render_state.h"
#include "platform/testing/restore.h"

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

// A kill meets its foe for good (the unlock save keeps it) and makes it the
// recent unlock, whose page a later test would open: each level guard puts
// back what the kills of its test met.
TEST(FoesMetGuard, ALevelsGuardsPutBackTheFoesItsKillsMet) {
  const platform_testing::Restore<std::array<bool, 256>, int, double> kept{
      foeEncounterFlags, runRules.recentUnlock, runRules.recentUnlockTime};
  // A panther's kill (foe 7) with the guard standing.
  const auto panther = [] {
    meetFoe(22, 0);
    EXPECT_TRUE(foeEncounterFlags[7]);
    EXPECT_EQ(runRules.recentUnlock, 7);
  };
  const std::pair<const char*, std::function<void()>> guards[] = {
      {"a live level",
       [&] {
         const zarn::testing::LiveLevel level(1, 10000);
         panther();
       }},
      {"a level clear's guard",
       [&] {
         const zarn::testing::LevelClearRestore guard;
         panther();
       }},
  };
  for (const auto& [name, killUnderTheGuard] : guards) {
    SCOPED_TRACE(name);
    foeEncounterFlags = {};
    foeEncounterFlags[3] = true;
    runRules.recentUnlock = 3;
    runRules.recentUnlockTime = 500;
    killUnderTheGuard();
    EXPECT_FALSE(foeEncounterFlags[7]);
    EXPECT_TRUE(foeEncounterFlags[3]);
    EXPECT_EQ(runRules.recentUnlock, 3);
    EXPECT_EQ(runRules.recentUnlockTime, 500);
  }
}

// An explosion a test's world update queued goes with its world: the next
// test sets the clock back to the same start, and its frames would draw the
// explosion again where the old shot ended.
TEST(ClearWorldGuard, TakesTheQueuedExplosionsWithIt) {
  // The clear at the end sets the level's number, stage and clock and the role.
  const platform_testing::Restore<int, int, int, double, int> kept{
      options.effectsLevel, currentLevel.levelNumber, currentLevel.levelStage, gameClocks.gameClock,
      netSession.role};
  const platform_testing::AtScopeEnd drawnGo([] {
    zarn::testing::clearWorld();
    explosionLumps.clear();
    frameRender.distortionObjects.clear();
    SoundSystem::resetState();
  });
  options.effectsLevel = 2;
  for (const bool cleared : {false, true}) {
    SCOPED_TRACE(cleared ? "the world cleared" : "the world kept");
    explosionLumps.clear();
    {
      const zarn::testing::LiveLevel level(1, 10000);
      spawnExplosionFx(229, false, 5, gameClocks.gameClock, 0, 0, false);
      spawnExplosionFx(204, true, 8.5f, gameClocks.gameClock, 0, 0, true);
      if (cleared) zarn::testing::clearWorld();
    }
    // The next test's frame, a little after the same start.
    const zarn::testing::LiveLevel next(1, 10300);
    vfx.drawBatch();
    EXPECT_EQ(explosionLumps.empty(), cleared);
  }
}

// What a whole level's population sets, at values its load never leaves:
// the guard puts back what it found once a level's load has moved them.
class LevelPopulationGuard : public zarn::testing::ChunkRoom {};

TEST_F(LevelPopulationGuard, PutsBackWhatALevelsLoadSets) {
  levelMarks.bonusMarksMade = placementValues.minibossGatePlaced = shopState.defGateMet = true;
  placementValues.challengeTeleporterPlaced = false;
  placementValues.countedUnits = 9;
  {
    const zarn::testing::LevelPopulationRestore guard;
    std::string chunk = zarn::testing::oneCellChunk();
    chunk += R"({"cat": "o", "id": "CHALLENGETELEPORTER", "x": 224, "y": 304, "width": 4, "height": 4}])";
    ASSERT_NO_FATAL_FAILURE(loadRoom("teleporter.zrlv", chunk));
    // The load moved them: the guard has something to put back.
    EXPECT_TRUE(placementValues.challengeTeleporterPlaced);
    EXPECT_FALSE(placementValues.minibossGatePlaced);
    EXPECT_FALSE(shopState.defGateMet);
    EXPECT_EQ(placementValues.countedUnits, 0);
  }
  EXPECT_TRUE(levelMarks.bonusMarksMade);
  EXPECT_TRUE(placementValues.minibossGatePlaced);
  EXPECT_FALSE(placementValues.challengeTeleporterPlaced);
  EXPECT_TRUE(shopState.defGateMet);
  EXPECT_EQ(placementValues.countedUnits, 9);
}

}  // namespace

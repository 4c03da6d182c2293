// The level clear resets what the old level's chunks recorded.
#include <gtest/gtest.h>

#include "game/bosses/clock_boss.h"
#include "game/bosses/cyber_boss.h"
#include "game/bosses/lotus_boss.h"
#include "game/bosses/mini_church.h"
#include "game/bosses/placed_bosses.h"
#include "game/core/game_globals.h"
#include "game/hud/level_timer.h"
#include "game/level/tile_layout.h"
#include "game/levelgen/deadline_rules.h"
#include "game/levelgen/enemy_placement.h"
#include "game/levelgen/level_passes.h"
#include "game/levelgen/machine_rules.h"
#include "game/net/net_session.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/world/world_lists.h"
#include "game/world/world_object.h"
#include "platform/testing/restore.h"

TEST(ClearLevelWorld, ResetsTheChunksRecordsOfTheOldLevel) {
  for (std::int32_t& c : levelMarks.hazardLinkCounters) c = 4;
  levelMarks.shopItemAnchor = {3, 4};
  levelMarks.endItemAnchor = {5, 6};
  levelMarks.ecMinibossAreaSet = true;
  levelMarks.minibossChestPending = true;
  placementValues.giantPlaced = true;
  lakituRailStart = 12, lakituRailEnd = 40;
  machineTeleports.teleportArrivals.push_back({0, b2Vec2(3, 4), 1000, false});
  machineTeleports.exitNoticeEnd = 5000;
  runValues.challengeLoadoutFlag = true;
  clearLevelWorld(0);
  EXPECT_FALSE(runValues.challengeLoadoutFlag) << "the loadout of a challenge left unfinished";
  // No pad of the old level sets a player down in the new one.
  EXPECT_TRUE(machineTeleports.teleportArrivals.empty());
  EXPECT_EQ(machineTeleports.exitNoticeEnd, 0);
  for (const std::int32_t c : levelMarks.hazardLinkCounters) EXPECT_EQ(c, 0);
  EXPECT_EQ(levelMarks.shopItemAnchor, TilePoint{});
  EXPECT_EQ(levelMarks.endItemAnchor, TilePoint{});
  EXPECT_FALSE(levelMarks.ecMinibossAreaSet);
  EXPECT_FALSE(levelMarks.minibossChestPending);
  // A new level may have its own rail rider on its own rail.
  EXPECT_FALSE(placementValues.giantPlaced);
  EXPECT_EQ(lakituRailStart, 0);
  EXPECT_EQ(lakituRailEnd, 0);
}

TEST(ClearLevelWorld, FreesTheDeadlinesChaseWall) {
  netSession.role = 2;  // a client follows its host's deadline
  levelRuleRequest.deadlineRequested = true;
  runDeadlineRules();
  EXPECT_EQ(worldLists.chaseWall, nullptr);
  netSession.role = 0;
  runDeadlineRules();
  EXPECT_FALSE(levelRuleRequest.deadlineRequested);
  ASSERT_NE(worldLists.chaseWall, nullptr);
  EXPECT_EQ(worldLists.chaseWall->kind, 10);
  EXPECT_EQ(currentLevel.levelStage, 10);
  EXPECT_EQ(levelEndObject(), worldLists.chaseWall.get())
      << "the level-end object is the chase wall of state 10";
  EXPECT_EQ(bonusTimerDisplay.kind, 4);
  clearLevelWorld(0);
  EXPECT_EQ(worldLists.chaseWall, nullptr);
  EXPECT_EQ(levelEndObject(), nullptr);
  bonusTimerDisplay.start(0, 3);
}

TEST(ClearLevelWorld, LeavesNoBossPointsAndNoFigureWaitingForAPartner) {
  createWorldLists();
  {
    // A lone figure waits for its partner; the clear deletes the level with
    // it, and a figure of the next level must not pair with it.
    MiniChurch lone(112, 5, 5, 3, 3, {0.1, 0});
    MiniChurch::addFakePoint(8, 5);
    LotusBoss::setFakePoint(0, 3, 4);
    BossCyber::registerShapeSlot(1, 2);
    ASSERT_EQ(MiniChurch::pendingFigure, &lone);
    clearLevelWorld(0);
    EXPECT_EQ(MiniChurch::pendingFigure, nullptr);
    EXPECT_TRUE(MiniChurch::fakePoints.empty());
    EXPECT_TRUE(LotusBoss::fakePoints.empty());  // no lotus teleports to the last level's points
    EXPECT_TRUE(BossCyber::shapeSlots.empty());
  }
  MiniChurch next(112, 5, 5, 3, 3, {0.1, 0});
  EXPECT_EQ(next.partner, nullptr);
  EXPECT_EQ(MiniChurch::pendingFigure, &next);
}

TEST(ClearLevelWorld, LeavesNoGorillaWaitingAndNoPerches) {
  const platform_testing::AtScopeEnd cleanUp([&] { GorillaBoss::clearLevel(); });
  createWorldLists();
  GorillaBoss lone(143, 5, 5, 4, 4, {0.1, 0, 0});
  BossHoot::addPerchPoint(3, 4);
  ASSERT_EQ(GorillaBoss::pairState.pendingGorilla, &lone);
  clearLevelWorld(0);
  EXPECT_EQ(GorillaBoss::pairState.pendingGorilla, nullptr);
  EXPECT_TRUE(BossHoot::perchPoints.empty());
  GorillaBoss next(144, 5, 5, 4, 4, {0.1, 0, 1});
  EXPECT_EQ(next.partner, nullptr);  // no pairing with the old level's gorilla
}

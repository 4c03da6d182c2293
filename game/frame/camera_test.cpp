#include "game/core/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/test_support.h"
#include "game/level/level_services.h"
#include "game/level/room_kinds.h"
#include "game/world/player.h"
#include "platform/testing/restore.h"

namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset();
    currentLevel.levelNumber = 1;
    currentLevel.levelStage = 0;
    player.local = true;
    player.inLevel = true;
    player.storedX = 0, player.storedY = 0;
    list = {&player};
  }
  // The camera's state as each case expects it at its start.
  static void reset() {
    cameraState.cameraTarget.SetZero(), cameraState.cameraBase.SetZero(),
        cameraState.cameraPosition.SetZero();
    cameraState.snapFlag = false;
    cameraState.shakeAmount = 0;
    cameraState.shakeOffset.SetZero(), cameraState.shakeGoal.SetZero();
    cameraState.lookOffset.SetZero(), cameraState.lookVelocity.SetZero();
    cameraState.lookHold = false;
    camera.unlock();
    cameraState.lockVelocity.SetZero();
    camera.zoom = camera.defaultZoom = 27.159903f;
    gameClocks.gameClock = 0;
  }
  void frames(int n, double step = 1000.0 / 60) {
    for (int i = 0; i < n; ++i) {
      gameClocks.gameClock += step;
      camera.update(step, list, nullptr);
    }
  }
  sPlayer player;
  std::vector<sPlayer*> list;
  // The level, the theme, the clock and the camera as the test found them.
  platform_testing::Restore<int, int, int, double> kept_{currentLevel.levelNumber, currentLevel.levelStage,
                                                         currentLevel.themeNumber, gameClocks.gameClock};
  zarn::testing::CameraRestore camera_;
};

TEST_F(CameraTest, FollowsSnapsAndSettlesTheZoom) {
  struct Case {
    const char* name;
    float startX;  // the player's x, the camera starting at 0
    int frameCount;
    float expectX;
    float tolerance;
  };
  const Case cases[] = {
      {"a short distance is panned, not cut", 10, 1, 0.83f, 0.05f},  // 5 x 10 per second for 1/60 s
      {"it converges on a standing player", 10, 240, 10, 0.01f},
      {"a teleport of 150 units cuts at once", 150, 1, 150, 1e-4f},
  };
  for (const Case& c : cases) {
    reset();
    player.storedX = c.startX;
    frames(c.frameCount);
    EXPECT_NEAR(cameraState.cameraTarget.x, c.expectX, c.tolerance) << c.name;
    EXPECT_GE(camera.zoom, camera.defaultZoom) << c.name;
  }
  EXPECT_FALSE(cameraState.snapFlag);  // the snap lasts one frame
}

TEST_F(CameraTest, TheBaseMovesAtMostItsFrameLimit) {
  cameraState.cameraTarget.Set(0, 0);
  player.storedX = 40;  // below the snap distance
  frames(1);
  // 48 units a second at most: the base lags behind the target.
  EXPECT_NEAR(cameraState.cameraBase.x, 48.0f / 60, 1e-3);
  EXPECT_GT(cameraState.cameraTarget.x, cameraState.cameraBase.x);
}

TEST_F(CameraTest, ShakeIsCappedAndDecays) {
  struct Case {
    float start;
    double seconds;
    float expect;
  };
  // Decay: 10 a second above 10, its own value between 10 and 5, 5 below 5.
  const Case cases[] = {{30, 0.5, 15}, {20, 1.0, 10}, {8, 0.2, 6.4f}, {4, 0.4, 2}, {2, 1.0, 0}};
  for (const Case& c : cases) {
    reset();
    cameraState.shakeAmount = c.start;
    camera.update(c.seconds * 1000, list, nullptr);
    EXPECT_NEAR(cameraState.shakeAmount, c.expect, 1e-3) << c.start;
  }
}

TEST_F(CameraTest, LookOffsetGrowsToSixAndReturns) {
  const platform_testing::AtScopeEnd cleanUp([&] { player.room = nullptr; });
  // The player's stick steers the velocity; full right holds it near 4.
  for (int i = 0; i < 120; ++i) {
    cameraState.lookVelocity.x = 0.75f * cameraState.lookVelocity.x + 1;
    frames(1);
  }
  EXPECT_NEAR(cameraState.lookOffset.x, 6, 1e-3);
  cameraState.lookHold = true;
  for (int i = 0; i < 30 && cameraState.lookHold; ++i) frames(1);
  EXPECT_EQ(cameraState.lookOffset.x, 0);  // ends exactly at the centre
  EXPECT_FALSE(cameraState.lookHold);

  Room arena;
  arena.kind = 14;
  arena.chunkId = 12;
  player.room = &arena;
  cameraState.lookOffset.Set(3, 0);
  frames(1);
  EXPECT_EQ(cameraState.lookOffset.Length(), 0);  // an arena keeps the look offset at zero
}

TEST_F(CameraTest, LocksAndLimits) {
  camera.lockAt(100, 50);
  cameraState.lockVelocity.Set(1000, 0);
  frames(1, 10);
  EXPECT_FLOAT_EQ(cameraState.cameraPosition.x, 100.01f);  // moved by velocity x step / 1e6
  EXPECT_FLOAT_EQ(camera.getX(), cameraState.lockPosition.x);
  camera.unlock();
  cameraState.lockPending = true;
  cameraState.lockTime = gameClocks.gameClock + 100;
  camera.lockAt(5, 5);
  EXPECT_FALSE(cameraState.lockActive);  // a pending lock waits for its time
  frames(10, 20);
  EXPECT_TRUE(cameraState.lockActive);
  camera.unlock();

  // A room the host built keeps the view inside its bottom edge.
  Room room;
  room.creatorTag = kCreatorHost;
  room.column = 0, room.row = 0, room.width = 2, room.height = 1;
  roomGrid.show({0, 0, 2, 1, &room});
  const platform_testing::AtScopeEnd unlisted{[] { roomGrid.clear(); }};  // before the room goes
  player.storedX = 30, player.storedY = 0;
  for (int i = 0; i < 600; ++i) {
    gameClocks.gameClock += 1000.0 / 60;
    camera.update(1000.0 / 60, list, &room);
  }
  EXPECT_NEAR(cameraState.cameraBase.y, 11.3f, 1e-3);  // gy x 24 + 11.3, no open room below
  EXPECT_NEAR(cameraState.cameraBase.x, 30, 1e-2);
}

TEST_F(CameraTest, MarkedRoomsFrameByThemeUnlessTheyHaveAFramingBox) {
  struct Case {
    const char* name;
    int theme, level;
    bool framingBox;  // a box the players stand outside of
    float playerX;
    float expectX, expectY;
  };
  const Case cases[] = {
      {"theme 5: rule L", 5, 1, false, 15, 15, 22},
      {"theme 5 with a box of its own: no rule", 5, 1, true, 15, 15, 12},
      {"theme 1: its own point", 1, 1, false, 30, 39, 19},
      {"theme 1 with a box: no rule", 1, 1, true, 30, 30, 12},
      {"another theme in the hub: rule L", 3, 0, false, 15, 15, 22},
      {"another theme in a level: no rule", 3, 1, false, 15, 15, 12},
      {"theme 10 in the hub: as the other themes", 10, 0, false, 15, 15, 22},
      {"theme 10 in a level: only x", 10, 1, false, 10, 15, 12},
      {"theme 10 in a level with a box: no rule", 10, 1, true, 10, 10, 12},
      {"theme 10 outside a run: no rule", 10, -1, false, 10, 10, 12},
  };
  TileLayout marked;
  marked.specialMark = true;
  Room room;
  room.creatorTag = kCreatorHost;
  room.layout = &marked;
  room.chunkId = 50;
  room.column = 0, room.row = 0, room.width = 2, room.height = 1;
  roomGrid.show({0, 0, 2, 1, &room});
  const platform_testing::AtScopeEnd unlisted{[] { roomGrid.clear(); }};  // before the room goes
  for (const Case& c : cases) {
    reset();
    currentLevel.themeNumber = c.theme;
    currentLevel.levelNumber = c.level;
    room.cameraZone = {};
    if (c.framingBox) room.cameraZone = {20, 10, 100, 200, 150, 15, 0, 27, true};
    player.storedX = c.playerX, player.storedY = 12;
    cameraState.snapFlag = true;  // the base takes the ruled centre at once
    camera.update(1000.0 / 60, list, &room);
    EXPECT_NEAR(cameraState.cameraBase.x, c.expectX, 1e-4) << c.name;
    EXPECT_NEAR(cameraState.cameraBase.y, c.expectY, 1e-4) << c.name;
  }
}

}  // namespace

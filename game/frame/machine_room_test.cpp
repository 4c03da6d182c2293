// A room with a fake teleporter loaded from a chunk file as an editor test
// and stepped headless through the world update: players walking into it set
// it off once, with one explosion over it and the level's chase starting.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/core/game_globals.h"
#include "game/enemies/splode_wall.h"
#include "game/frame/chunk_room_harness.h"
#include "game/frame/world_update.h"
#include "game/fx/vfx.h"
#include "game/hud/level_timer.h"
#include "game/net/net_session.h"
#include "game/objects/room_objects.h"
#include "game/run/run_rules.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

namespace {
class MachineRoom : public zarn::testing::ChunkRoom {
 protected:
  void SetUp() override {
    levelRuleRequest.deadlineRequested = false;
    // One cell: a floor along the bottom and the fake teleporter standing
    // on it in the middle.
    std::string chunk = zarn::testing::oneCellChunk();
    chunk += R"({"cat": "o", "id": "FAKETELEPORTER", "x": 224, "y": 304, "width": 4, "height": 4}])";
    ASSERT_NO_FATAL_FAILURE(loadRoom("machines.zrlv", chunk));
    fake = find();
    ASSERT_TRUE(fake);
    ASSERT_GE(fake->outlinePoints.size(), 3u);
  }
  FakeTeleporter* find() {
    for (auto& list : room->objects)
      for (sObj* o : list)
        if (auto* t = dynamic_cast<FakeTeleporter*>(o)) return t;
    return nullptr;
  }
  // The big explosions queued so far (their main burst, kind 27) of size 8.5.
  static int explosions() {
    if (!vfx.effects) return 0;
    return static_cast<int>(std::count_if(vfx.effects->begin(), vfx.effects->end(), [](const VfxEntry& e) {
      return e.kind == 27 && e.size == 8.5f && e.start > 0;
    }));
  }
  static int linesSent(const std::string& line) {
    return static_cast<int>(
        std::count(netSession.outgoingLines.begin(), netSession.outgoingLines.end(), line));
  }
  b2Vec2 middle() const {
    const auto& q = fake->outlinePoints;
    return b2Vec2((q[1].x + q[2].x) / 2, q[1].y + 2);
  }
  FakeTeleporter* fake = nullptr;
  // The deadline and the timer the machines set, as the test found them.
  platform_testing::Restore<bool, BonusTimerDisplay> kept_{levelRuleRequest.deadlineRequested,
                                                           bonusTimerDisplay};
};

TEST_F(MachineRoom, TwoPlayersWalkingInSetItOffOnceAndTheChaseStarts) {
  if (vfx.effects) std::fill(vfx.effects->begin(), vfx.effects->end(), VfxEntry{});
  addPlayer(5, 3);
  addPlayer(25, 3);
  frames(10);
  EXPECT_FALSE(fake->used) << "nobody stands at it yet";
  EXPECT_FALSE(levelRuleRequest.deadlineRequested);
  // Both step into it in the same frame.
  for (sPlayer* p : players) p->setPosition(middle());
  frames(1);
  EXPECT_TRUE(fake->used);
  EXPECT_EQ(fake->fireTime, gameClocks.gameClock);
  EXPECT_EQ(explosions(), 1);
  for (const VfxEntry& e : *vfx.effects) {
    if (e.kind != 27 || e.size != 8.5f) continue;
    EXPECT_NEAR(e.x, middle().x, 1e-4);
    EXPECT_NEAR(e.y, middle().y, 1e-4);
  }
  EXPECT_EQ(linesSent("trige"), 1);
  // The level rules take the request on the next frame: the hidden clock
  // and the chase wall of the deadline state.
  frames(1);
  EXPECT_FALSE(levelRuleRequest.deadlineRequested);
  EXPECT_EQ(currentLevel.levelStage, 10);
  EXPECT_EQ(bonusTimerDisplay.kind, 4);
  EXPECT_NEAR(bonusTimerDisplay.remaining, 183000, 20);
  EXPECT_NE(dynamic_cast<SplodeWall*>(worldLists.chaseWall.get()), nullptr);
  // Standing in it longer changes nothing.
  frames(30);
  EXPECT_EQ(explosions(), 1);
  EXPECT_EQ(linesSent("trige"), 1);
  EXPECT_FALSE(levelRuleRequest.deadlineRequested);
}

TEST_F(MachineRoom, AClientSetsItOffButLeavesTheChaseToTheHost) {
  netSession.role = 2;
  sPlayer* p = addPlayer(5, 3);
  p->local = true;
  frames(2);
  p->setPosition(middle());
  frames(2);
  EXPECT_TRUE(fake->used);
  EXPECT_FALSE(levelRuleRequest.deadlineRequested);
  EXPECT_NE(currentLevel.levelStage, 10);
  EXPECT_EQ(linesSent("trige"), 0);
}

TEST_F(MachineRoom, AChaseAlreadyRunningIsNotStartedAgain) {
  addPlayer(5, 3);
  frames(2);
  currentLevel.levelStage = 10;
  players.front()->setPosition(middle());
  frames(2);
  EXPECT_TRUE(fake->used);
  EXPECT_FALSE(levelRuleRequest.deadlineRequested);
  EXPECT_EQ(linesSent("trige"), 0);
}
}  // namespace

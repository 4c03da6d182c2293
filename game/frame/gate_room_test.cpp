// A room with a paired boss gate loaded from a chunk file as an editor test
// and stepped headless through the world update: the gate opens only while
// both players push it, gives everyone the pushed status for 1500 ms, closes
// 3000 ms later behind them, and a player left outside is brought in.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/core/test_support.h"
#include "game/frame/chunk_room_harness.h"
#include "game/frame/world_update.h"
#include "game/net/net_session.h"
#include "game/objects/boss_gate.h"
#include "game/objects/gate_rules.h"
#include "game/run/run_rules.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

namespace {
class GateRoom : public zarn::testing::ChunkRoom {
 protected:
  void SetUp() override {
    // One cell: a floor along the bottom and a boss gate of pair 4 in the middle.
    std::string chunk = zarn::testing::oneCellChunk();
    chunk += R"({"cat": "o", "id": "BOSSGATE", "x": 240, "y": 272, "width": 2, "height": 6, "pairID": 4}])";
    ASSERT_NO_FATAL_FAILURE(loadRoom("gate.zrlv", chunk));
    forEachBossGate([this](BossGate& g) { gate = &g; });
    ASSERT_TRUE(gate);
    ASSERT_TRUE(gate->body);
    middle = gateSwitchFixture(*gate)->GetAABB(0).GetCenter();
  }
  // A frame of the world update, then the renderer's draw of the gate.
  void frame() {
    gameClocks.gameClock += gameClocks.frameStep;
    updateWorld();
    gate->draw(gameClocks.gameClock, 1);
  }
  static int queued(int sound) {
    int n = 0;
    for (const SoundRequest& r : SoundSystem::queued()) n += r.index == sound ? 1 : 0;
    return n;
  }
  BossGate* gate = nullptr;
  b2Vec2 middle{0, 0};
};

TEST_F(GateRoom, TheGateOpensForBothPushersAndBringsInThePlayerLeftOutside) {
  EXPECT_EQ(gate->spawnKind, 30);
  EXPECT_EQ(gate->gateParam, 4);
  sPlayer* a = addPlayer(middle.x - 4, middle.y);
  sPlayer* b = addPlayer(middle.x - 6, middle.y);
  for (int i = 0; i < 10; ++i) frame();
  SoundSystem::resetState();
  const int opened = runState.bossGatesOpened;
  // One player alone pushes for a second: the gate stays shut.
  for (int i = 0; i < 60; ++i) {
    a->setPosition(middle);
    frame();
  }
  EXPECT_FALSE(gate->opened);
  EXPECT_EQ(queued(253), 0);
  // Both push: it opens at once, with one sound, and both are held for 1500 ms.
  a->setPosition(middle);
  b->setPosition(middle);
  frame();
  ASSERT_TRUE(gate->opened);
  EXPECT_EQ(runState.bossGatesOpened, opened + 1);
  EXPECT_EQ(queued(253), 1);
  for (const sPlayer* p : {a, b}) {
    EXPECT_EQ(p->status, 15);
    EXPECT_DOUBLE_EQ(p->statusDuration, 1500);
  }
  const double openedAt = gameClocks.gameClock;
  // One goes in, the other stays outside while the gate closes behind the first.
  zarn::testing::LogCapture log;
  const float inside = gate->innerX() + 2, outside = middle.x - 6;
  while (gameClocks.gameClock < openedAt + 2900) {
    a->setPositionXY(inside, middle.y);
    b->setPositionXY(outside, middle.y);
    frame();
  }
  EXPECT_TRUE(gateSwitchFixture(*gate)->IsSensor());
  EXPECT_LT(b->x(), gate->outline.front().x);
  const auto effects = worldLists.effectsFront.size();
  while (gameClocks.gameClock < openedAt + 3200) frame();
  EXPECT_FALSE(gateSwitchFixture(*gate)->IsSensor());  // shut again
  EXPECT_EQ(queued(254), 1);
  EXPECT_NEAR(b->x(), gate->innerX(), 0.1f);  // brought in, once
  EXPECT_GT(a->x(), gate->outline.front().x);
  const auto lines = log.lines();
  EXPECT_EQ(
      std::count(lines.begin(), lines.end(), "WARNING: character locked out of boss room, teleporting in"),
      1);
  EXPECT_EQ(worldLists.effectsFront.size(), effects + 1);
  EXPECT_EQ(queued(230), 1);
  // Pushing the opened gate again opens nothing more.
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(runState.bossGatesOpened, opened + 1);
  EXPECT_EQ(queued(253), 1);
}

}  // namespace

// A room with an entrance gate, a force wall and the endgame zone loaded
// from a chunk file as an editor test and stepped headless through the world
// update: the gate opened at the level's start closes 3000 ms later, players
// pressing on the wall get its effects at most once a second each, and two
// players reaching the zone in one frame end the run once.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <string>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/frame/chunk_room_harness.h"
#include "game/frame/world_update.h"
#include "game/net/net_session.h"
#include "game/objects/boss_gate.h"
#include "game/objects/gate_rules.h"
#include "game/objects/room_objects.h"
#include "game/run/run_rules.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

namespace {
class BarrierRoom : public zarn::testing::ChunkRoom {
 protected:
  void SetUp() override {
    // One cell: a floor along the bottom, a force wall standing on it at the
    // left and the endgame zone at the right.
    std::string chunk = zarn::testing::oneCellChunk();
    chunk += R"({"cat": "o", "id": "FORCEWALL", "x": 128, "y": 304, "width": 1, "height": 4}, )";
    chunk += R"({"cat": "o", "id": "ENDGAME", "x": 352, "y": 304, "width": 4, "height": 4}, )";
    chunk += R"({"cat": "o", "id": "BOSSGATE", "x": 432, "y": 272, "width": 2, "height": 6}])";
    ASSERT_NO_FATAL_FAILURE(loadRoom("barriers.zrlv", chunk));
    for (auto& list : room->objects)
      for (sObj* o : list)
        if (auto* w = dynamic_cast<ForceWall*>(o)) {
          wall = w;
        } else if (auto* g = dynamic_cast<BossGate*>(o)) {
          gate = g;
        }
    for (sObj* o : worldLists.machines)
      if (auto* e = dynamic_cast<Endgame*>(o)) zone = e;
    ASSERT_TRUE(wall);
    ASSERT_TRUE(zone);
    won = wonRuns();
  }
  // The middle of a piece's rectangle.
  static b2Vec2 inside(const LevelPiece& piece) { return b2Vec2(piece.spawnX, piece.spawnY); }
  ForceWall* wall = nullptr;
  BossGate* gate = nullptr;
  Endgame* zone = nullptr;
  // The won runs the statistics count: one for each end of a run.
  static int wonRuns() { return getStat(1, saveRecords.statisticsBlock); }
  int won = 0;
};

TEST_F(BarrierRoom, TwoPlayersReachingTheEndInOneFrameEndTheRunOnce) {
  addPlayer(15, 3);
  addPlayer(17, 3);
  frames(10);
  EXPECT_EQ(wonRuns(), won) << "nobody in the zone yet";
  for (sPlayer* p : players) p->setPosition(inside(*zone));
  frames(1);
  EXPECT_EQ(wonRuns(), won + 1);
  frames(30);
  EXPECT_EQ(wonRuns(), won + 1);
}

TEST_F(BarrierRoom, PressingOnTheWallGivesAnEffectAndATextAboutOnceASecond) {
  sPlayer* p = addPlayer(15, 3);
  frames(5);
  // 3.5 s inside the wall's box.
  const int steps = static_cast<int>(3500 / gameClocks.frameStep);
  for (int i = 0; i < steps; ++i) {
    p->setPosition(inside(*wall));
    frames(1);
  }
  EXPECT_EQ(wall->hits.size(), 4u);
  for (std::size_t i = 1; i < wall->hits.size(); ++i)
    EXPECT_NEAR(wall->hits[i].time - wall->hits[i - 1].time, 1000, gameClocks.frameStep + 1);
}

TEST_F(BarrierRoom, TheEntranceGateOpenedAtTheStartClosesThreeSecondsLater) {
  ASSERT_TRUE(gate);
  EXPECT_EQ(gate->spawnKind, 30);
  EXPECT_EQ(gate->gateParam, 0);
  addPlayer(15, 3);
  SoundSystem::resetState();
  const double start = gameClocks.gameClock;
  openEntranceGates();  // the level start's step
  EXPECT_TRUE(gate->opened);
  const auto closes = [] {
    int n = 0;
    for (const SoundRequest& r : SoundSystem::queued()) n += r.index == 254 ? 1 : 0;
    return n;
  };
  // The renderer draws the gate each frame; its draw closes it.
  while (gameClocks.gameClock < start + 2900) {
    frames(1);
    gate->draw(gameClocks.gameClock, 1);
  }
  EXPECT_EQ(closes(), 0);
  EXPECT_NE(gate->animationIndex, 10);
  while (gameClocks.gameClock < start + 3100) {
    frames(1);
    gate->draw(gameClocks.gameClock, 1);
  }
  EXPECT_EQ(closes(), 1);
  EXPECT_EQ(gate->animationIndex, 10);  // "close"
  frames(30);
  gate->draw(gameClocks.gameClock, 1);
  EXPECT_EQ(closes(), 1);
}

}  // namespace

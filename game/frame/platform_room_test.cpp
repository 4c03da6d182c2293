// A room of platforms loaded from a chunk file as an editor test and
// stepped headless through the world update: where each platform is, and
// what state it is in, at chosen clock times, and players riding them.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/core/game_globals.h"
#include "game/core/menu_state.h"
#include "game/frame/enemy_room_harness.h"
#include "game/frame/world_update.h"
#include "game/level/level_services.h"
#include "game/level/test_support.h"
#include "game/net/chunk_service.h"
#include "game/net/net_session.h"
#include "game/objects/blocks.h"
#include "game/objects/platforms.h"
#include "game/player/player_tuning.h"
#include "game/world/player.h"

namespace {

std::string object(const std::string& id, int column, int row, const std::string& extra) {
  return R"({"cat": "o", "id": ")" + id + R"(", "x": )" + std::to_string(column * 16) + R"(, "y": )" +
         std::to_string(row * 16) + ", " + extra + "}";
}

class PlatformRoom : public zarn::testing::EnemyRoom {
 protected:
  // The platforms' chunk, a floor along its bottom row, generated as the
  // forced chunk of an editor test run; it replaces the stand-in room.
  void loadPlatforms() {
    delete room;
    room = nullptr;
    roomGrid.clear();
    for (b2Body* b : bodies) physicsWorld->DestroyBody(b);
    bodies.clear();
    floor = nullptr;
    if (decorKinds.empty()) TileArt::registerTileArt();
    zarn::testing::resetLevelState();
    std::string chunk =
        R"([{"chunk-width": 1, "chunk-height": 1, "xEnter": 0, "yEnter": 0, "xExit": 0, "yExit": 0}, )";
    for (int c = 0; c < 30; ++c)
      chunk += R"({"cat": "t", "id": "A", "x": )" + std::to_string(c * 16) +
               R"(, "y": 368, "tX": 16, "tY": 64, "coll": "s"}, )";
    chunk +=
        object("RIGHTLINPLAT", 2, 18, R"("width": 4, "height": 1, "distance": 64, "period": 2000)") + ", ";
    chunk +=
        object("PENDULUM", 15, 6, R"("width": 3, "height": 1, "distance": 128, "rotationSpeed": 10)") + ", ";
    chunk += object("PATHBLOCK", 24, 18, R"("width": 3, "height": 1, "period": 4000, "offset": 0)") + "]";
    chunkPath = "tmx/test/platform_room.zrlv";
    std::filesystem::create_directories("tmx/test");
    std::ofstream(chunkPath) << chunk;
    onlineChunkMode = 0;
    NetSession::role = 0;
    editorTestRun = true;
    testChunkPath = chunkPath;
    levelNumber = 0;
    themeNumber = 7;
    LevelDesigner::pendingPiece = 0;
    LevelDesigner::chooseStartStage();
    fetchOnlineChunks();
    LevelDesigner::loadLevel(false, testChunkPath);
    room = currentRoom;
    ASSERT_TRUE(room) << "the chunk made no room";
    room->buildTileGeometry();
    levelNumber = 1;
    levelLive = true;
    levelStage = 0;
    gameClock = 10000;
    frameStep = kFrame;
    linear = find<LinearPlatform>(183);
    pendulum = find<PendulumPlatform>(127);
    path = find<PathBlock>(186);
    ASSERT_TRUE(linear && pendulum && path);
  }
  template <class T>
  T* find(int type) {
    for (auto& list : room->objects)
      for (sObj* o : list)
        if (o && o->kind == type)
          if (auto* t = dynamic_cast<T*>(o)) return t;
    return nullptr;
  }
  // A player under gravity, standing where it is put.
  sPlayer* addRider(b2Vec2 at) {
    auto* p = new sPlayer(physicsWorld, at.x, at.y, 0.1f, 1, -1, 0);
    p->spawnTime = 0;
    p->index = static_cast<int>(players.size());
    p->netId = 100 + p->index;
    players.push_back(p);
    buildPlayerBody(*p);
    p->building = false;
    p->inLevel = true;
    p->setMaxHp(100000, false);
    p->setHp(100000);
    return p;
  }
  // One frame of the world; the room's draw moves the path block's art on.
  void step() {
    gameClock += frameStep;
    updateWorld();
    path->draw(gameClock, 1);
  }
  LinearPlatform* linear = nullptr;
  PendulumPlatform* pendulum = nullptr;
  PathBlock* path = nullptr;
};

TEST_F(PlatformRoom, EachPlatformIsWhereItsClockSaysAtChosenTimes) {
  loadPlatforms();
  addRider(b2Vec2(15, 3));  // on the floor, so that the level runs
  EXPECT_DOUBLE_EQ(pendulum->quarterTime, 1250);
  EXPECT_FLOAT_EQ(pendulum->armLength, 8);
  // The linear platform: 2000 ms legs and 1000 ms waits, a 6000 ms cycle
  // from the first multiple of 6000 after its first step (12000); its body
  // holds its displacement from the chunk's place, 2 units a second. The
  // pendulum: a 3000 ms cycle on the game clock, resting at its first end
  // (8 right of the pivot) from 0, at the bottom at 875, at the other end
  // from 1500, at the bottom again at 2375. The path block: a 4000 ms cycle
  // from its first step T, solid from the end of its appearing (before
  // T + 2000) to T + 3116.6.
  const double T = gameClock + frameStep;
  constexpr float kSkip = NAN;
  struct Row {
    double clock;
    float linearX, tolerance;
    float armX, armY;  // the pendulum's body from its pivot
    int pathSolid;     // -1: not checked
  };
  const Row rows[] = {
      {T + 1000, 0, 0, kSkip, kSkip, 0},  // not started; the block not yet there
      {12000, 0.03f, 0.02f, 8, 0, -1},    // the first leg's first frame; the pendulum at its first end
      {T + 2300, 0.65f, 0.03f, kSkip, kSkip, 1},
      {12875, 1.78f, 0.03f, 0, -8, 1},            // the bottom of the swing; the block vanishing, still solid
      {T + 3300, 2.65f, 0.03f, kSkip, kSkip, 0},  // passable
      {13600, 3.23f, 0.03f, -8, 0, 0},            // the pendulum at its other end
      {14375, 4, 0, 0, -8, 0},                    // waiting at the far end; the bottom of the swing back
      {16000, 1.97f, 0.03f, kSkip, kSkip, -1},    // on the way back
      {T + 6300, 1.33f, 0.03f, kSkip, kSkip, 1},  // the block's second period
      {17500, 0, 0, kSkip, kSkip, 0},             // waiting at the start
      {21000, 3.97f, 0.03f, 8, 0, 1},             // the next cycle's return leg begins
  };
  const double normalStep = frameStep;
  for (const Row& r : rows) {
    // Whole frames up to the row's clock, the last one shortened to land on it.
    while (gameClock + normalStep < r.clock - 1e-6) step();
    frameStep = r.clock - gameClock;
    step();
    frameStep = normalStep;
    SCOPED_TRACE(r.clock);
    EXPECT_NEAR(linear->x(), r.linearX, r.tolerance + 1e-4f);
    EXPECT_NEAR(linear->y(), 0, 1e-4f);
    if (!std::isnan(r.armX)) {
      const b2Vec2 arm = pendulum->getPosition() - pendulum->pivot;
      EXPECT_NEAR(arm.x, r.armX, 1e-3f);
      EXPECT_NEAR(arm.y, r.armY, 1e-3f);
    }
    if (r.pathSolid >= 0) {
      EXPECT_EQ(path->solid, r.pathSolid == 1);
    }
  }
}

// Players on the pendulum and the linear platform, carried by the world
// update: each keeps its place on its carrier through a whole swing and leg.
TEST_F(PlatformRoom, RidersOnThePendulumAndTheLinearPlatformKeepTheirPlace) {
  loadPlatforms();
  addRider(b2Vec2(15, 3));
  while (gameClock + frameStep < 11900) step();  // the linear platform waits for its cycle at 12000
  const float above = playerTuning.halfHeight + 0.5f + 0.02f;
  sPlayer* onLinear = addRider(linear->getPosition() + spawnCentre(linear->spawn) + b2Vec2(0, above));
  // The pendulum rests at its first end from 12000 to 12250.
  while (gameClock + frameStep < 12010) step();
  sPlayer* onPendulum = addRider(pendulum->getPosition() + b2Vec2(0, above));
  for (int i = 0; i < 6; ++i) step();
  ASSERT_TRUE(onLinear->onGround);
  ASSERT_TRUE(onPendulum->onGround);
  const b2Vec2 linearOffset = onLinear->getPosition() - linear->getPosition();
  const b2Vec2 pendulumOffset = onPendulum->getPosition() - pendulum->getPosition();
  float swingLeft = 0;
  while (gameClock < 13800) {  // the first leg and the whole first swing
    step();
    SCOPED_TRACE(gameClock);
    const b2Vec2 l = onLinear->getPosition() - linear->getPosition();
    const b2Vec2 p = onPendulum->getPosition() - pendulum->getPosition();
    EXPECT_NEAR(l.x, linearOffset.x, 0.02f);
    EXPECT_NEAR(l.y, linearOffset.y, 0.05f);
    EXPECT_NEAR(p.x, pendulumOffset.x, 0.02f);
    EXPECT_NEAR(p.y, pendulumOffset.y, 0.05f);
    swingLeft = std::min(swingLeft, pendulum->getPosition().x - pendulum->pivot.x);
  }
  EXPECT_NEAR(swingLeft, -8, 1e-3f) << "the rider went the whole swing";
  EXPECT_GT(linear->x(), 3) << "and most of the leg";
  EXPECT_TRUE(onPendulum->cameraLock.locked);
}

// A player on the path block stands while it is solid and falls through
// once it has become passable.
TEST_F(PlatformRoom, APathBlocksRiderStandsWhileItIsSolidAndFallsThroughAfter) {
  loadPlatforms();
  addRider(b2Vec2(15, 3));
  for (int i = 0; i < 400 && !path->solid; ++i) step();
  ASSERT_TRUE(path->solid);
  const float top = path->home.y + static_cast<float>(path->heightTiles) / 2;
  sPlayer* p = addRider(b2Vec2(path->home.x, top + playerTuning.halfHeight + 0.02f));
  int standing = 0;
  while (path->solid) {
    step();
    if (p->onGround && std::abs(p->y() - playerTuning.halfHeight - top) < 0.05f) ++standing;
  }
  EXPECT_GT(standing, 30) << "it stood from the appearing to 700 ms into the vanishing";
  for (int i = 0; i < 30; ++i) step();
  EXPECT_LT(p->y() - playerTuning.halfHeight, top - 1) << "passable, it lets the rider fall";
}

}  // namespace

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
#include "game/world/world_object.h"

namespace {

std::string object(const std::string& id, int column, int row, const std::string& extra) {
  return R"({"cat": "o", "id": ")" + id + R"(", "x": )" + std::to_string(column * 16) + R"(, "y": )" +
         std::to_string(row * 16) + ", " + extra + "}";
}

class PlatformRoom : public zarn::testing::EnemyRoom {
 protected:
  // The platforms' chunk, a floor along its bottom row, generated as the
  // forced chunk of an editor test run; it replaces the stand-in room.
  // With `everyKind` the chunk also holds one of each other platform kind,
  // placed clear of the three above and of each other.
  void loadPlatforms(bool everyKind = false) {
    dropStandInRoom();
    std::string chunk = zarn::testing::oneCellChunk();
    chunk +=
        object("RIGHTLINPLAT", 2, 18, R"("width": 4, "height": 1, "distance": 64, "period": 2000)") + ", ";
    chunk +=
        object("PENDULUM", 15, 6, R"("width": 3, "height": 1, "distance": 128, "rotationSpeed": 10)") + ", ";
    chunk += object("PATHBLOCK", 24, 18, R"("width": 3, "height": 1, "period": 4000, "offset": 0)");
    if (everyKind) chunk += everyOtherKind();
    chunk += "]";
    chunkPath = "tmx/test/platform_room.zrlv";
    std::filesystem::create_directories("tmx/test");
    std::ofstream(chunkPath) << chunk;
    zarn::testing::loadEditorTestChunk(chunkPath);
    room = levelRoomState.currentRoom;
    ASSERT_TRUE(room) << "the chunk made no room";
    room->buildTileGeometry();
    currentLevel.levelNumber = 1;
    currentLevel.levelLive = true;
    currentLevel.levelStage = 0;
    gameClocks.gameClock = 10000;
    gameClocks.frameStep = kFrame;
    linear = find<LinearPlatform>(183);
    pendulum = find<PendulumPlatform>(127);
    path = find<PathBlock>(186);
    ASSERT_TRUE(linear && pendulum && path);
  }
  static std::string everyOtherKind() {
    std::string c;
    const auto add = [&c](const std::string& id, int column, int row, const std::string& extra) {
      c += ", " + object(id, column, row, extra);
    };
    add("RIGHTARROWPLAT", 13, 3, R"("width": 2, "height": 2)");
    add("LEFTBELT", 12, 17, R"("width": 4, "height": 1)");
    add("GEARPLAT", 27, 5, R"("distance": 0, "period": 0, "rotationSpeed": 10, "platforms": 1)");
    add("LOGPLAT", 3, 4, R"("height": 1, "distance": 288, "period": 2000, "speed": 5)");
    add("LASERPLATHOR", 19, 16, R"("width": 3, "offset": 500, "period": 1000)");
    add("DONUT", 17, 21, R"("width": 3, "height": 1, "period": 1000)");
    add("TRACKPLAT", 2, 11, R"("width": 2, "height": 1, "offset": 0, "period": 1000, "pairID": 3)");
    add("TRACKPLATHIDDEN", 6, 11, R"("width": 1, "height": 1, "offset": 1, "period": 1000, "pairID": 3)");
    add("TRACKPLATHIDDEN", 6, 9, R"("width": 1, "height": 1, "offset": 2, "period": 1000, "pairID": 3)");
    add("LINPLATD", 1, 14, R"("width": 4, "height": 1, "distance": 64, "period": 2000, "movesRight": true)");
    add("STATPLAT", 12, 21, R"("width": 3, "height": 1)");
    add("PHASEBLOCK", 22, 21, R"("width": 2, "height": 1, "offset": 0, "period": 2000)");
    // A slope tile: the chunk turns it into a polygon piece.
    c += R"(, {"cat": "t", "id": "A", "x": 448, "y": 352, "tX": 16, "tY": 64, "coll": "lu"})";
    return c;
  }
  template <class T>
  T* find(int type) {
    return zarn::testing::findRoomObject<T>(room, type);
  }
  // Whole frames up to the clock, the last one shortened to land on it.
  void stepTo(double clock) {
    const double normalStep = gameClocks.frameStep;
    while (gameClocks.gameClock + normalStep < clock - 1e-6) step();
    gameClocks.frameStep = clock - gameClocks.gameClock;
    step();
    gameClocks.frameStep = normalStep;
  }
  // A player under gravity, standing where it is put.
  sPlayer* addRider(b2Vec2 at) {
    auto* p = new sPlayer(physicsWorld, at.x, at.y, 0.1f, 1, -1, 0);
    p->spawnTime = 0;
    p->setNumber(static_cast<int>(players.size()));
    players.push_back(std::unique_ptr<sPlayer>(p));
    buildPlayerBody(*p);
    p->building = false;
    p->inLevel = true;
    p->setMaxHp(100000, false);
    p->setHp(100000);
    return p;
  }
  // One frame of the world; the room's draw moves the path block's art on.
  void step() {
    gameClocks.gameClock += gameClocks.frameStep;
    updateWorld();
    path->draw(gameClocks.gameClock, 1);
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
  const double T = gameClocks.gameClock + gameClocks.frameStep;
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
  for (const Row& r : rows) {
    stepTo(r.clock);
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
// update: each keeps its place on its carrier through a whole swing and leg,
// to float rounding (the stepped clock moves carrier and rider alike).
TEST_F(PlatformRoom, RidersOnThePendulumAndTheLinearPlatformKeepTheirPlace) {
  loadPlatforms();
  addRider(b2Vec2(15, 3));
  while (gameClocks.gameClock + gameClocks.frameStep < 11900)
    step();  // the linear platform waits for its cycle at 12000
  const float above = playerTuning.halfHeight + 0.5f + 0.02f;
  sPlayer* onLinear = addRider(linear->getPosition() + spawnCentre(linear->spawn) + b2Vec2(0, above));
  // The pendulum rests at its first end from 12000 to 12250.
  while (gameClocks.gameClock + gameClocks.frameStep < 12010) step();
  sPlayer* onPendulum = addRider(pendulum->getPosition() + b2Vec2(0, above));
  for (int i = 0; i < 6; ++i) step();
  ASSERT_TRUE(onLinear->onGround);
  ASSERT_TRUE(onPendulum->onGround);
  const b2Vec2 linearOffset = onLinear->getPosition() - linear->getPosition();
  const b2Vec2 pendulumOffset = onPendulum->getPosition() - pendulum->getPosition();
  float swingLeft = 0;
  while (gameClocks.gameClock < 13800) {  // the first leg and the whole first swing
    step();
    SCOPED_TRACE(gameClocks.gameClock);
    const b2Vec2 l = onLinear->getPosition() - linear->getPosition();
    const b2Vec2 p = onPendulum->getPosition() - pendulum->getPosition();
    EXPECT_NEAR(l.x, linearOffset.x, 1e-4f);
    EXPECT_NEAR(l.y, linearOffset.y, 1e-4f);
    EXPECT_NEAR(p.x, pendulumOffset.x, 1e-4f);
    // The one looser check: a rider lifted along the swing's arc sits on a
    // solver contact, which gives up to about 0.0006 as it settles.
    EXPECT_NEAR(p.y, pendulumOffset.y, 1e-3f);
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

// The same room with one of every other platform kind: each spawned from
// its chunk name and stepped by the room's own passes, at the clocks of the
// first table.
TEST_F(PlatformRoom, EveryOtherKindInTheSameRoomIsWhereItsClockSays) {
  loadPlatforms(true);
  addRider(b2Vec2(15, 3));
  auto* arrow = find<ArrowPlatform>(134);
  auto* belt = find<Belt>(188);
  auto* gear = find<GearPlatform>(126);
  auto* log = find<LogPlatform>(128);
  auto* laser = find<LaserPlatform>(136);
  auto* donut = find<DonutLift>(184);
  auto* phase = find<PhaseBlock>(185);
  auto* statplat = find<Statplat>(1);
  auto* polygon = find<sPolygon>(1);
  LinearPlatform* linplatd = nullptr;
  TrackPlat* track = nullptr;
  int trackNodes = 0;
  for (auto& list : room->objects)
    for (sObj* o : list) {
      if (auto* l = dynamic_cast<LinearPlatform*>(o); l && l != linear) linplatd = l;
      if (auto* t = dynamic_cast<TrackPlat*>(o)) {
        if (!t->hidden) track = t;
        ++trackNodes;
      }
    }
  ASSERT_TRUE(arrow && belt && gear && log && laser && donut && phase && statplat && polygon && linplatd &&
              track);
  EXPECT_EQ(trackNodes, 3) << "the platform and its two hidden nodes";
  ASSERT_EQ(room->trackGroups.count(3), 1u);
  EXPECT_EQ(room->trackGroups[3].nodes.size(), 3u);
  EXPECT_EQ(fixtureCategory(linplatd->getBody()->GetFixtureList()), 0x400u);
  EXPECT_EQ(fixtureCategory(linear->getBody()->GetFixtureList()), 0x10u);
  EXPECT_TRUE(gear->stationary);
  EXPECT_EQ(log->logCount, 4);
  EXPECT_FLOAT_EQ(log->hiddenTime(), 4400);
  // What never moves without a player: where it was put.
  const b2Vec2 arrowAt = arrow->getPosition(), beltAt = belt->getPosition(), donutAt = donut->getPosition(),
               phaseAt = phase->getPosition(), statplatAt = statplat->getPosition();
  // The track: nodes 0 (2, 13.5), 1 (5.5, 13.5) and 2 (5.5, 15.5), one
  // second a segment from its first step T. The gear turns once in 5000 ms
  // on the game clock, its pieces 6 from its centre. The chute's first log
  // falls 5 a second from 22 above its top, on an 8000 ms cycle from 8000,
  // passable for the first 4400 ms. The laser waits 500 ms from T, then is
  // off 1000 ms and on 1000 ms; each change comes on the first frame at or
  // after its time, so the rows keep clear of the changes.
  const double T = gameClocks.gameClock + gameClocks.frameStep;
  struct Row {
    double clock;
    float linearX, tolerance;
    float trackX, trackY;
    float gearAngle;
    float logY;
    bool logPassable;
    int laserOn;  // -1: not checked
  };
  const Row rows[] = {
      {T + 1000, 0, 0, 5.5f, 13.5f, 73.2f, 27.41667f, true, 0},
      {12000, 0.03f, 0.02f, 5.5f, 15.46667f, 144, 22.5f, true, 1},
      {T + 2300, 0.65f, 0.03f, 4.45f, 14.9f, 166.8f, 20.91667f, true, 1},
      {12875, 1.78f, 0.03f, 2.49583f, 13.78333f, 207, 18.125f, false, 0},
      {T + 3300, 2.65f, 0.03f, 3.05f, 13.5f, 238.8f, 15.91667f, false, 0},
      {13600, 3.23f, 0.03f, 4.04167f, 13.5f, 259.2f, 14.5f, false, -1},
      {14375, 4, 0, 5.5f, 14.21667f, 315, 10.625f, false, 1},
      {16000, 1.97f, 0.03f, 2.05833f, 13.53333f, 72, 42.5f, true, 1},
      {T + 6300, 1.33f, 0.03f, 3.05f, 13.5f, 94.8f, 40.91667f, true, 1},
      {17500, 0, 0, 5.5f, 14.46667f, 180, 35, true, 0},
      {21000, 3.97f, 0.03f, 5.5f, 15.46667f, 72, 17.5f, false, -1},
  };
  for (const Row& r : rows) {
    stepTo(r.clock);
    SCOPED_TRACE(r.clock);
    // "LINPLATD" runs the linear platform's clock: the same place.
    EXPECT_NEAR(linplatd->x(), r.linearX, r.tolerance + 1e-4f);
    EXPECT_FLOAT_EQ(linplatd->x(), linear->x());
    EXPECT_NEAR(track->getPosition().x, r.trackX, 1e-3f);
    EXPECT_NEAR(track->getPosition().y, r.trackY, 1e-3f);
    EXPECT_NEAR(gear->rotationAngle(), r.gearAngle, 1e-3f);
    for (int k = 0; k < 4; ++k)
      if (b2Body* piece = gear->pieceBody(k)) {
        EXPECT_NEAR((piece->GetPosition() - gear->centre).Length(), 6, 1e-3f);
      }
    EXPECT_NEAR(log->logBody(0)->GetPosition().y, r.logY, 1e-3f);
    EXPECT_EQ(log->logBody(0)->GetFixtureList()->IsSensor(), r.logPassable);
    if (r.laserOn >= 0) {
      EXPECT_EQ(laser->beamState, r.laserOn);
      // On it blocks everything; off, past its 250 ms linger, nothing.
      if (r.clock > T + 1500) {
        EXPECT_EQ(fixtureMask(laser->body->GetFixtureList()), r.laserOn ? 0xFFFFFFFFu : 0u);
      }
    }
    EXPECT_EQ(arrow->getPosition(), arrowAt);
    EXPECT_EQ(belt->getPosition(), beltAt);
    EXPECT_EQ(donut->getPosition(), donutAt);
    EXPECT_FALSE(donut->triggered);
    EXPECT_EQ(phase->getPosition(), phaseAt);
    EXPECT_FALSE(phase->solid) << "only a shot makes it solid";
    EXPECT_EQ(statplat->getPosition(), statplatAt);
  }
}

}  // namespace

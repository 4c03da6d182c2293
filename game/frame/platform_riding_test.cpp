// Players riding the level's carriers through the frame's own passes: the
// level rules post their riders, the platforms step, the end of the update
// moves the riders by what their carrier moved.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <optional>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/frame/world_test_support.h"
#include "game/frame/world_update.h"
#include "game/levelgen/level_passes.h"
#include "game/objects/blocks.h"
#include "game/objects/objects_test_support.h"
#include "game/objects/platforms.h"
#include "game/player/player_services.h"
#include "game/player/player_tuning.h"
#include "game/run/run_values.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

namespace {
using objects_testing::rect;

constexpr double kFrame = 1000.0 / 60;

class Riding : public ::testing::Test {
 protected:
  void SetUp() override {
    live.emplace(1, 60000);
    SoundSystem::resetState();
    room.column = 0, room.row = 0, room.width = 4, room.height = 4;
    roomGrid.clear();
    roomGrid.show({0, 0, 4, 4, &room});
    carryLists[0].clear();
    carryLists[1].clear();
    runValues.beltSlowing = false;
    // The players' own step is hooked in by their library's input code;
    // with no player yet this reads nothing.
    readPlayerInput();
  }
  void TearDown() override {
    for (auto& list : room.objects) {
      for (sObj* o : list)
        if (std::find(owned.begin(), owned.end(), o) == owned.end()) delete o;
      list.clear();
    }
    for (sObj* o : owned) delete o;
    owned.clear();
    zarn::testing::clearWorld();
    carryLists[0].clear();
    carryLists[1].clear();
  }
  template <class T>
  T* add(T* object, bool bothLists = false) {
    owned.push_back(object);
    room.addObject(object, 1);
    if (bothLists) room.addObject(object, 5);
    return object;
  }
  sPlayer* addPlayer(b2Vec2 at) {
    auto* p = new sPlayer(physicsWorld, at.x, at.y, 0.1f, 1, -1, 0);
    p->setup();
    p->setCharacter(0, 0, 0);
    p->building = false;
    p->setNumber(static_cast<int>(players.size()));
    players.push_back(std::unique_ptr<sPlayer>(p));
    return p;
  }
  // One frame as the world update orders it: physics, the level rules, the
  // platforms' steps, the players' moves and the riders' carry.
  void frame(const std::function<void()>& step) {
    gameClocks.gameClock += kFrame;
    physicsWorld->Step(static_cast<float>(kFrame / 1000), 4, 3);
    updateLevelRules();
    step();
    for (sPlayer* p : players) p->update(gameClocks.gameClock);
    runEndOfUpdate();
  }
  std::optional<zarn::testing::LiveLevel> live;
  platform_testing::Restore<bool> belt_{runValues.beltSlowing};  // a belt the players ride slows them
  Room room;
  std::vector<sObj*> owned;
};

TEST_F(Riding, ABeltCarriesAtThreeUnitsASecondAndTwoWhenSlowed) {
  for (const bool slowed : {false, true}) {
    runValues.beltSlowing = slowed;
    auto* belt = add(new Belt(0, 0x100, rect(0, slowed ? 20 : 0, 20, 1)));
    sPlayer* p = addPlayer(b2Vec2(15, belt->spawnPosition.y + 0.5f + playerTuning.halfHeight + 0.05f));
    for (int i = 0; i < 30; ++i) frame([] {});
    ASSERT_TRUE(p->onGround) << slowed;
    const float x0 = p->x();
    for (int i = 0; i < 60; ++i) frame([] {});
    EXPECT_NEAR(x0 - p->x(), slowed ? 2.0f : 3.0f, 0.05f) << "one second on a left belt, slowed " << slowed;
  }
}

// A hit's knock-back holds through the stun that follows it, and a belt the
// stunned player lands on still carries it: under a low ceiling the
// knock-back's rise ends at once and the player is back on the belt within
// the stun, moving at the knock-back's speed and the belt's together.
TEST_F(Riding, ABeltCarriesAPlayerStunnedByAHitWithItsKnockBack) {
  auto* belt = add(new Belt(0, 0x100, rect(0, 0, 20, 1)));
  const float top = belt->spawnPosition.y + 0.5f;
  add(new Belt(0, 0x100, rect(0, top + 2 * playerTuning.halfHeight + 0.2f, 20, 1)));  // the ceiling
  sPlayer* p = addPlayer(b2Vec2(10, top + playerTuning.halfHeight + 0.05f));
  p->hp = p->maxHp = 5000;
  for (int i = 0; i < 30; ++i) frame([] {});
  ASSERT_TRUE(p->onGround);
  const float knock = p->facing == 0 ? 5.0f : -5.0f;
  p->applyHit(1000, true, true, false);
  ASSERT_EQ(p->status, 4) << "no hit-stun";
  int carried = 0;
  for (int i = 0; i < 60 && p->status == 4; ++i) {
    frame([] {});
    if (p->status != 4 || !p->onGround) continue;
    ++carried;
    EXPECT_NEAR(p->body->GetLinearVelocity().x, knock - 3.0f, 0.05f) << "stun frame " << i;
  }
  EXPECT_GT(carried, 5) << "the stunned player never stood on the belt";
  EXPECT_NE(p->status, 4) << "the stun did not end";
}

TEST_F(Riding, APlayerOnEachCarrierMovesByExactlyItsDisplacement) {
  SpawnEntry lin = rect(0, 0, 4, 1);
  lin.value = 8;
  lin.period = 2000;
  lin.period2 = 1000;
  lin.flag = 1;
  auto* linear = add(new LinearPlatform(0, lin));
  // The one-way kind ("LINPLATD"), a floor of category 0x400, on the same timetable.
  SpawnEntry oneWay = lin;
  oneWay.outline = rect(0, 20, 4, 1).outline;
  auto* drop = add(new LinearPlatform(0x40000000, oneWay));
  gameClocks.gameClock = 53999;  // its cycle starts at 54000: at 61500 it is on its first leg
  linear->tick(&room);
  drop->tick(&room);
  gameClocks.gameClock = 61500;  // the chute's first log is in view
  SpawnEntry g = rect(40, 40, 3, 1);
  g.param = 2;  // one piece, on top at angle 0
  g.period2 = 20000;
  auto* gear = add(new GearPlatform(false, 1, g), true);
  SpawnEntry l = rect(80, 40, 3, 1);
  l.value = 18;
  l.period = 2000;
  l.param = 5;
  auto* chute = add(new LogPlatform(0, 1, l), true);
  const auto steps = [&] {
    linear->tick(&room);
    drop->tick(&room);
    gear->tick();
    chute->tick();
  };
  frame(steps);
  // Riders on the linear platform, the gear's piece and the log in view.
  sPlayer* onLinear = addPlayer(linear->getPosition() + b2Vec2(2, 1 + playerTuning.halfHeight + 0.02f));
  sPlayer* onDrop = addPlayer(drop->getPosition() + b2Vec2(2, 1 + playerTuning.halfHeight + 0.02f));
  sPlayer* onGear =
      addPlayer(gear->pieceBody(0)->GetPosition() + b2Vec2(0, 0.5f + playerTuning.halfHeight + 0.02f));
  int visibleLog = -1;
  for (int k = 0; k < chute->logCount; ++k)
    if (!chute->logBody(k)->GetFixtureList()->IsSensor() &&
        chute->logBody(k)->GetPosition().y < chute->top.y - 4)
      visibleLog = k;
  ASSERT_GE(visibleLog, 0);
  sPlayer* onLog = addPlayer(chute->logBody(visibleLog)->GetPosition() +
                             b2Vec2(0, 0.5f + playerTuning.halfHeight + 0.02f));
  for (int i = 0; i < 4; ++i) frame(steps);
  struct Rider {
    const char* name;
    sPlayer* player;
    std::function<b2Vec2()> carrier;
  };
  const Rider riders[] = {
      {"linear", onLinear, [&] { return linear->getPosition(); }},
      {"one-way linear", onDrop, [&] { return drop->getPosition(); }},
      {"gear", onGear, [&] { return gear->pieceBody(0)->GetPosition(); }},
      {"log", onLog, [&] { return chute->logBody(visibleLog)->GetPosition(); }},
  };
  for (const Rider& r : riders) ASSERT_TRUE(r.player->onGround) << r.name;
  constexpr int kRiders = static_cast<int>(std::size(riders));
  b2Vec2 offsets[kRiders];
  for (int i = 0; i < kRiders; ++i) offsets[i] = riders[i].player->getPosition() - riders[i].carrier();
  bool linearMoved = false;
  for (int n = 0; n < 40; ++n) {
    const float before = linear->x();
    frame(steps);
    linearMoved = linearMoved || linear->x() != before;
    for (int i = 0; i < kRiders; ++i) {
      const b2Vec2 off = riders[i].player->getPosition() - riders[i].carrier();
      EXPECT_NEAR(off.x, offsets[i].x, 0.02f) << riders[i].name << " frame " << n;
      EXPECT_NEAR(off.y, offsets[i].y, 0.05f) << riders[i].name << " frame " << n;
    }
  }
  EXPECT_TRUE(linearMoved);
  EXPECT_TRUE(carryLists[0].empty()) << "the gear list lives one frame";
}

TEST_F(Riding, APendulumHoldsItsRidersCameraAtItsPivotsHeight) {
  SpawnEntry e = rect(10, 30, 3, 1);
  e.period2 = 40000;  // a slow swing
  auto* pendulum = add(new PendulumPlatform(1, e), true);
  gameClocks.gameClock = 0;
  pendulum->tick();
  sPlayer* p = addPlayer(pendulum->getPosition() + b2Vec2(0, 0.5f + playerTuning.halfHeight + 0.02f));
  for (int i = 0; i < 5; ++i) frame([&] { pendulum->tick(); });
  ASSERT_TRUE(p->onGround);
  EXPECT_TRUE(p->cameraLock.locked);
  EXPECT_EQ(p->cameraLock.axis, 2);
  EXPECT_EQ(p->cameraLock.range, b2Vec2(12, 8));
  EXPECT_EQ(p->cameraLock.anchor, b2Vec2(pendulum->pivot.x, pendulum->pivot.y - 3));
  // Leaving the range releases the lock.
  p->setPosition(b2Vec2(pendulum->pivot.x + 13, pendulum->pivot.y));
  p->update(gameClocks.gameClock);
  EXPECT_EQ(p->cameraLock.range, b2Vec2(0, 0));
}

// The release works on each axis alone, and a player at exactly the range
// is out of it.
TEST_F(Riding, ThePendulumsCameraLockIsReleasedAtItsRangeOnEitherAxis) {
  SpawnEntry e = rect(10, 30, 3, 1);  // the pivot at (11, 30), the anchor at (11, 27)
  e.period2 = 40000;
  auto* pendulum = add(new PendulumPlatform(1, e), true);
  gameClocks.gameClock = 0;
  pendulum->tick();
  sPlayer* p = addPlayer(pendulum->getPosition() + b2Vec2(0, 0.5f + playerTuning.halfHeight + 0.02f));
  for (int i = 0; i < 5; ++i) frame([&] { pendulum->tick(); });
  ASSERT_TRUE(p->cameraLock.locked);
  const sPlayer::CameraLock held = p->cameraLock;
  ASSERT_EQ(held.anchor, b2Vec2(11, 27));
  struct Case {
    b2Vec2 offset;
    bool released;
  };
  const Case cases[] = {
      {{11.9f, 7.9f}, false}, {{-11.9f, -7.9f}, false}, {{12, 0}, true},
      {{-12, 0}, true},       {{0, 8}, true},           {{0, -8}, true},
  };
  for (const Case& c : cases) {
    p->cameraLock = held;
    p->setPosition(held.anchor + c.offset);
    p->update(gameClocks.gameClock);
    EXPECT_EQ(p->cameraLock.range == b2Vec2(0, 0), c.released) << c.offset.x << ", " << c.offset.y;
    if (c.released) {
      EXPECT_EQ(p->cameraLock.anchor, held.anchor + c.offset) << "released to the player";
      EXPECT_EQ(p->cameraLock.axis, 0);
    }
  }
}

// The end of the update moves a player by its gear record before its
// platform record.
TEST_F(Riding, TheGearListIsAppliedBeforeThePlatformList) {
  struct Watched : sPlayer {
    using sPlayer::sPlayer;
    void setPosition(b2Vec2 to) override {
      moves.push_back(to - getPosition());
      sPlayer::setPosition(to);
    }
    std::vector<b2Vec2> moves;
  };
  auto* p = new Watched(physicsWorld, 5, 5, 0.1f, 1, -1, 0);
  p->setup();
  p->setNumber(10);
  players.push_back(std::unique_ptr<sPlayer>(p));
  p->moves.clear();
  RiderEvent platform;
  platform.riderId = 10;
  platform.isPlayer = true;
  platform.delta.Set(0, 2);
  platform.filled = true;
  carryLists[1].push_back(platform);
  RiderEvent gear = platform;
  gear.delta.Set(1, 0);
  carryLists[0].push_back(gear);
  runEndOfUpdate();
  ASSERT_EQ(p->moves.size(), 2u);
  EXPECT_EQ(p->moves[0], b2Vec2(1, 0)) << "the gear record first";
  EXPECT_EQ(p->moves[1], b2Vec2(0, 2));
  EXPECT_TRUE(carryLists[0].empty());
  EXPECT_TRUE(carryLists[1].empty()) << "player events live one frame";
}

TEST_F(Riding, HazardsHurtOnceInTheirGraceAndLiftsTriggerFromAbove) {
  SpawnEntry spike = rect(0, 0, 2, 2);
  spike.param = 2;
  auto* gear = add(new GearPlatform(false, 0x1000000, spike), true);
  gear->tick();
  sPlayer* p = addPlayer(gear->pieceBody(0)->GetPosition());
  p->hp = p->maxHp = 5000;
  p->body->SetGravityScale(0);
  frame([&] { gear->tick(); });
  frame([&] { gear->tick(); });
  EXPECT_EQ(p->hp, 5000 - 1000) << "one hit, then its grace";
  auto* lift = add(new DonutLift(0, rect(30, 0, 3, 1)));
  sPlayer* q = addPlayer(b2Vec2(31.5f, 1 + playerTuning.halfHeight + 0.02f));
  for (int i = 0; i < 10 && !lift->triggered; ++i) frame([] {});
  EXPECT_TRUE(lift->triggered);
  EXPECT_TRUE(q->onGround);
}
// Through the frame's own contacts: a player whose head is in the lift's
// bottom strip alone does not set it off; one touching the block does.
TEST_F(Riding, ADonutLiftIgnoresAPlayerInItsBottomStripAlone) {
  auto* lift = add(new DonutLift(0, rect(30, 10, 3, 1)));  // the strip from y 9.9 to 10.1
  sPlayer* p = addPlayer(b2Vec2(31.5f, 5));
  p->body->SetGravityScale(0);
  float top = -1000;
  for (b2Fixture* f = p->body->GetFixtureList(); f; f = f->GetNext())
    top = std::max(top, f->GetAABB(0).upperBound.y);
  const float head = top - p->y();
  const auto holdHeadAt = [&](float y) {
    p->setPosition(b2Vec2(31.5f, y - head));
    p->setVelocity(b2Vec2(0, 0));
  };
  for (int i = 0; i < 10; ++i) {
    holdHeadAt(9.95f);
    frame([] {});
  }
  bool inStrip = false;
  for (b2ContactEdge* e = p->body->GetContactList(); e; e = e->next)
    inStrip = inStrip || (e->other == lift->body && e->contact->IsTouching());
  EXPECT_TRUE(inStrip) << "the strip is touched";
  EXPECT_FALSE(lift->triggered);
  for (int i = 0; i < 3 && !lift->triggered; ++i) {
    holdHeadAt(10.3f);
    frame([] {});
  }
  EXPECT_TRUE(lift->triggered) << "the block is touched";
}

TEST_F(Riding, AnArrowPlatformStopsAtAWallAndKeepsItsTravelDeadline) {
  SpawnEntry e = rect(10, 10, 2, 2);
  e.param = 0;  // to the right
  auto* arrow = add(new ArrowPlatform(1, e));
  struct Wall : sObj {
    void draw(double, int) override {}
    void setup() override {}
  };
  auto* wall = new Wall;
  owned.push_back(wall);
  wall->world = physicsWorld;
  wall->body = makeObjectBody(physicsWorld, b2_staticBody, b2Vec2(16, 13), wall);
  b2PolygonShape box;
  box.SetAsBox(0.5f, 3);
  b2FixtureDef def;
  def.shape = &box;
  addFixture(wall->body, def, -1, 0x10, 0xFFFFFFFF);
  arrow->touchingPlayerId = 100;
  arrow->tick(&room);
  gameClocks.gameClock += 100;
  arrow->tick(&room);
  ASSERT_EQ(arrow->state, ArrowPlatform::kMoving);
  const double deadline = arrow->deadline;
  SoundSystem::resetState();
  for (int i = 0; i < 120 && arrow->state == ArrowPlatform::kMoving; ++i) frame([&] { arrow->tick(&room); });
  ASSERT_EQ(arrow->state, ArrowPlatform::kVanished) << "stopped by the wall";
  EXPECT_LT(gameClocks.gameClock, deadline);
  EXPECT_LT(arrow->visualPoint().x, 16);
  int explosions = 0;
  for (const SoundRequest& r : SoundSystem::queued()) explosions += r.index == 229;
  EXPECT_EQ(explosions, 1);
  EXPECT_DOUBLE_EQ(arrow->deadline, deadline);
}

// Players on the arrow platform (set off by the touch) and a track platform
// (moved by the room along its track) move by exactly what their carrier
// moved; a player on a laser beam stands while it is on and for its linger.
TEST_F(Riding, PlayersOnTheArrowAndTrackPlatformsMoveWithThemAndLasersHoldThemWhileOn) {
  SpawnEntry a = rect(0, 10, 2, 2);
  a.param = 0;  // to the right
  auto* arrow = add(new ArrowPlatform(1, a));
  SpawnEntry t = rect(40, 10, 3, 1);
  t.period = 1000;  // one segment a second
  auto* track = add(new TrackPlat(1, false, t));
  const b2Vec2 start = track->getPosition();
  room.trackGroups[1].members = {track};
  // Up, then level; the way back down to the start is not ridden here (a
  // platform turning downward drops away from its rider for a frame).
  room.trackGroups[1].nodes = {{0, start}, {1, start + b2Vec2(6, 3)}, {2, start + b2Vec2(12, 3)}};
  SpawnEntry l = rect(80, 10, 5, 1);
  l.value = 0;      // no start delay
  l.period = 1000;  // on
  l.period2 = 500;  // off
  auto* laser = add(new LaserPlatform(1, l));
  const auto steps = [&] {
    arrow->tick(&room);
    room.stepDecorations();
    laser->tick();
  };
  frame(steps);
  const float above = 0.5f + playerTuning.halfHeight + 0.02f;
  const float arrowTop = arrow->body->GetFixtureList()->GetAABB(0).upperBound.y - b2_polygonRadius;
  sPlayer* onArrow = addPlayer(b2Vec2(1, arrowTop + playerTuning.halfHeight + 0.02f));
  sPlayer* onTrack = addPlayer(track->getPosition() + b2Vec2(0, above));
  // The beam's box is its rectangle one left and one up: its top at y 12.
  // Its rider comes once it is on.
  sPlayer* onBeam = nullptr;
  const auto beamTop = [&] { return laser->getPosition().y + 12; };
  struct Rider {
    const char* name;
    sPlayer* player;
    std::function<b2Vec2()> carrier;
  };
  const Rider riders[] = {
      {"arrow", onArrow, [&] { return arrow->getPosition(); }},
      {"track", onTrack, [&] { return track->getPosition(); }},
  };
  for (int i = 0; i < 4; ++i) frame(steps);
  for (const Rider& r : riders) ASSERT_TRUE(r.player->onGround) << r.name;
  b2Vec2 offsets[2];
  for (int i = 0; i < 2; ++i) offsets[i] = riders[i].player->getPosition() - riders[i].carrier();
  bool arrowMoved = false, beamHeld = false, fellThrough = false;
  double beamOffAt = -1;
  for (int n = 0; n < 150; ++n) {
    const b2Vec2 arrowBefore = arrow->getPosition();
    frame(steps);
    arrowMoved = arrowMoved || arrow->getPosition() != arrowBefore;
    for (int i = 0; i < 2; ++i) {
      if (i == 1 && track->node == 2) continue;  // heading down
      const b2Vec2 off = riders[i].player->getPosition() - riders[i].carrier();
      EXPECT_NEAR(off.x, offsets[i].x, 0.02f) << riders[i].name << " frame " << n;
      EXPECT_NEAR(off.y, offsets[i].y, 0.05f) << riders[i].name << " frame " << n;
    }
    if (!onBeam && laser->beamState == 1)
      onBeam = addPlayer(b2Vec2(82, 12 + playerTuning.halfHeight + 0.02f));
    if (!onBeam) continue;
    if (laser->beamState == 1) {
      beamHeld = beamHeld ||
                 (onBeam->onGround && std::abs(onBeam->y() - playerTuning.halfHeight - beamTop()) < 0.05f);
      beamOffAt = -1;
    } else if (beamHeld && beamOffAt < 0) {
      beamOffAt = gameClocks.gameClock;
    }
    if (beamOffAt >= 0 && gameClocks.gameClock < beamOffAt + 250 - kFrame) {
      EXPECT_NEAR(onBeam->y() - playerTuning.halfHeight, beamTop(), 0.05f) << "the beam lingers, frame " << n;
    }
    if (beamOffAt >= 0 && onBeam->y() - playerTuning.halfHeight < beamTop() - 1) fellThrough = true;
    if (arrow->state != ArrowPlatform::kMoving && arrowMoved) break;
  }
  EXPECT_TRUE(arrowMoved) << "the touch set the arrow platform off";
  EXPECT_EQ(track->node, 2) << "the track platform rode both segments";
  EXPECT_TRUE(beamHeld) << "the beam held its rider";
  EXPECT_TRUE(fellThrough) << "after its linger the rider falls through";
}

// The wind platform flies by velocity, so its body lifts its riders; the
// level rules still post each rider, under a key that no platform fills.
TEST_F(Riding, AWindPlatformPostsItsRiderAndLiftsItWithItsBody) {
  SpawnEntry e = rect(10, 10, 2, 1);
  e.value = 3;     // speed
  e.param = 2000;  // period
  auto* wind = add(new WindPlat(1, e), true);
  sPlayer* p = addPlayer(wind->getPosition() + b2Vec2(0, 0.5f + playerTuning.halfHeight + 0.02f));
  for (int i = 0; i < 10; ++i) frame([&] { wind->tick(); });
  ASSERT_TRUE(p->onGround);
  const float offset = p->y() - wind->y();
  int launched = 0, risingFrames = 0, posted = 0;
  for (int n = 0; n < 150 && launched < 2; ++n) {
    int records = 0;
    frame([&] {
      for (const RiderEvent& r : carryLists[1]) {
        if (r.riderId != p->netId) continue;
        ++records;
        EXPECT_EQ(r.platformId, WindPlat::kRiderKey);
        EXPECT_TRUE(r.isPlayer);
      }
      EXPECT_LE(records, 1) << "frame " << n;
      posted += records;
      if (wind->tick() != 0) ++launched;  // 1 launched, then 2 landed
      for (const RiderEvent& r : carryLists[1]) {
        if (r.platformId == WindPlat::kRiderKey) {
          EXPECT_FALSE(r.filled) << "nothing fills its move";
        }
      }
    });
    if (launched == 1 && wind->body->GetLinearVelocity().y > 1) {
      ++risingFrames;
      EXPECT_EQ(records, 1) << "rising, frame " << n;
      EXPECT_NEAR(p->y() - wind->y(), offset, 0.02f) << "rising, frame " << n;
    }
  }
  EXPECT_EQ(launched, 2) << "launched and landed";
  EXPECT_GT(risingFrames, 20);
  EXPECT_GT(posted, 30);
}

TEST_F(Riding, APlayersShotMakesAPhaseBlockSolid) {
  auto* block = add(new PhaseBlock(0, rect(20, 0, 2, 2)));
  auto ownedShot = std::make_unique<sBullet>(physicsWorld, nullptr, 14, 0, 0, gameClocks.gameClock);
  sBullet* shot = ownedShot.get();
  shot->setBodyVelocity(0, 0);
  shot->setPositionXY(21, 1);
  worldLists.playerShots.push_back(std::move(ownedShot));
  for (b2Fixture* f = shot->body->GetFixtureList(); f; f = f->GetNext())
    setFixtureFilter(f, 0x8, 0xFFFFFFFF, 0);
  EXPECT_FALSE(block->solid);
  frame([] {});
  EXPECT_TRUE(block->solid);
  EXPECT_EQ(fixtureMask(block->body->GetFixtureList()), 0xFFFFFFFFu);
}
}  // namespace

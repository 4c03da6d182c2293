/*
 * Checks moving platforms, belts, blocks, lifts and level polygons against a real Box2D world
 * without gravity. Each test builds its objects from spawn entries, writes the game clock by hand
 * and calls their step, so expected places follow from absolute clock values rather than elapsed
 * frames. Solidity is measured with probe bodies that are stepped against a target, and the
 * carrying of riders through the records in the two carry lists. Drawing is observed by swapping
 * an object's drawables or mesh for recorders that note the global draw state in force at the
 * call. The fixture points the global world and level values at its own state before a test and
 * clears them afterwards, so tests that touch other globals restore those themselves.
 */
#include "game/objects/platforms.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/core/camera.h"
#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/core/stage_records.h"
#include "game/level/level_services.h"
#include "game/level/tile_art.h"
#include "game/objects/blocks.h"
#include "game/objects/bullet.h"
#include "game/objects/objects_test_support.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/mesh.h"
#include "game/render/test_support.h"
#include "game/run/run_values.h"
#include "game/world/contact_listener.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"

namespace {
using objects_testing::rect;

// One frame at 60 Hz in milliseconds, about 16.67. The fixture also stores it as the clock's frame
// step, so a displacement over one step divided by kFrame / 1000 gives units per second.
constexpr double kFrame = 1000.0 / 60;

// Records the world matrix and the first sampler's texture of each draw.
class WatchingMesh : public Mesh_DX9 {
 public:
  explicit WatchingMesh(RenderContext_DX9* rc) : Mesh_DX9(rc), rc_(rc) {}
  // Reads the bound state before forwarding, since it belongs to this call and may change right
  // after it. The test later finds the translation in elements 12 and 13 of the recorded matrix.
  bool draw(const char* pass, int count, int first) override {
    std::vector<float> m(16);
    rc_->getMatrix("World", m.data());
    worlds.push_back(m);
    textures.push_back(rc_->namedTexture("samplerTex1"));
    return Mesh_DX9::draw(pass, count, first);
  }
  // Both lists gain one entry per draw, so an index names the same draw in each of them.
  std::vector<std::vector<float>> worlds;
  std::vector<std::shared_ptr<Texture>> textures;

 private:
  RenderContext_DX9* rc_;
};

// Test objects are locals of the test body, so they are destroyed before TearDown puts the old
// world pointer back, and the fixture's world itself goes last. An object that outlived the test
// body would hold a body of a dead world.
class Platforms : public ::testing::Test {
 protected:
  void SetUp() override {
    world.SetContactFilter(&filter);
    world.SetDestructionListener(&reaper);
    // Object constructors take no world argument in these tests; they build in whatever
    // physicsWorld points to. The pointer therefore has to be switched before the first object is
    // made.
    savedWorld = physicsWorld;
    physicsWorld = &world;
    gameClocks.gameClock = 0;
    gameClocks.frameStep = kFrame;
    // Level 1 in mode 0 without run loops leaves a linear platform's travel time unscaled (2000
    // stays 2000), so the tests can count with the periods they write. The loop count is not reset
    // here; a test that changes it must put it back.
    currentLevel.levelNumber = 1;
    playMode.gameMode = 0;
    carryLists[0].clear();
    carryLists[1].clear();
    SoundSystem::resetState();
  }
  void TearDown() override {
    carryLists[0].clear();
    carryLists[1].clear();
    currentLevel.levelNumber = -1;
    physicsWorld = savedWorld;
  }
  // A probe box of the category at the point, solid against everything.
  b2Body* probe(b2Vec2 at, std::uint32_t category, float half = 0.3f) {
    // The body is dynamic because Box2D makes no contact between two bodies that are both static
    // or kinematic. With its full mask the probe refuses nothing by mask, so a missing touch comes
    // from the target's side. The default half size of 0.3 gives a 0.6 box, which fits inside a
    // platform one tile high.
    b2Body* b = makeObjectBody(&world, b2_dynamicBody, at, nullptr);
    b2PolygonShape shape;
    shape.SetAsBox(half, half);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1;
    addFixture(b, def, -1, category, 0xFFFFFFFF);
    return b;
  }
  // Whether the probe touches the body after a physics step.
  bool touches(b2Body* probeBody, const b2Body* target) {
    // Contacts are created and updated during a step, so one has to run before the list is read.
    // At 0.1 ms it leaves the bodies practically where they were put.
    world.Step(0.0001f, 1, 1);
    // A contact exists as soon as the bounding boxes overlap, hence the extra IsTouching test. A
    // sensor overlap counts as touching too, so a true result alone does not prove that the target
    // stops anything.
    for (b2ContactEdge* e = probeBody->GetContactList(); e; e = e->next)
      if (e->other == target && e->contact->IsTouching()) return true;
    return false;
  }
  // The touch of each probe category (0x2, 0x1, 0x4, 0x8) in that order.
  std::string touchRow(b2Vec2 at, const b2Body* target) {
    std::string row;
    for (const std::uint32_t c : {0x2u, 0x1u, 0x4u, 0x8u}) {
      // Each probe is destroyed before the next is made; with full masks two of them at one point
      // could meet and push each other off the target.
      b2Body* p = probe(at, c);
      row += touches(p, target) ? '1' : '0';
      world.DestroyBody(p);
    }
    return row;
  }
  void run(double ms, const std::function<void()>& step) {
    // The clock moves before the step, so the first step sees the old time plus one frame. The
    // 1e-9 keeps accumulated rounding from adding a frame: 3000 ms is 180 steps, not 181. A span
    // that is no whole number of frames runs over its end by less than one.
    const double end = gameClocks.gameClock + ms;
    while (gameClocks.gameClock + 1e-9 < end) {
      gameClocks.gameClock += kFrame;
      step();
    }
  }
  // The world holds pointers to the filter and the reaper. Members are destroyed in reverse order,
  // so declaring both before the world keeps them alive while it is torn down.
  WorldContactFilter filter;
  FixtureTagReaper reaper;
  b2World world{b2Vec2(0, 0)};
  b2World* savedWorld = nullptr;
};

TEST_F(Platforms, TheSharedSwitchFollowsItsBandAndChannelZero) {
  // The three lists are read by index for an object on channel 150: 150 switches it on and returns
  // 2, 120 in the same hundred switches it off and returns 1, and 0 also returns 1 and leaves it
  // off. Events 250 and 5 lie outside the band and return 0.
  const std::vector<int> events = {150, 120, 0, 250, 5};
  const std::vector<int> results = {2, 1, 1, 0, 0};
  const std::vector<int> activeAfter = {1, 0, 0, 0, 0};
  SpawnEntry e = rect(0, 0, 3, 1);
  e.channel = 150;
  std::vector<std::unique_ptr<sObj>> objects;
  objects.push_back(std::make_unique<Belt>(0, 0x100, e));
  // The gear needs a piece mask, so the lambda copies the entry and sets param to 2, which gives
  // it one piece, leaving the shared entry unchanged for the objects built after it.
  objects.push_back(std::make_unique<GearPlatform>(false, 1, [&] {
    SpawnEntry g = e;
    g.param = 2;
    return g;
  }()));
  objects.push_back(std::make_unique<PendulumPlatform>(1, e));
  objects.push_back(std::make_unique<LogPlatform>(0, 1, e));
  objects.push_back(std::make_unique<Statplat>(0, e));
  for (auto& o : objects) {
    EXPECT_EQ(o->switchActive, 0) << o->kind << ": a channelled object starts switched off";
    for (std::size_t i = 0; i < events.size(); ++i) {
      // The first three events end with the object off, and an ignored event could not be told
      // from an off event in that state. Switching it on first makes the last two rows show that
      // foreign channels leave it running.
      if (i == 3) o->onSwitch(150);  // on again: the other bands leave it on
      EXPECT_EQ(o->onSwitch(events[i]), results[i]) << o->kind << " event " << events[i];
      EXPECT_EQ(o->switchActive, i >= 3 ? 1 : activeAfter[i]) << o->kind << " event " << events[i];
    }
  }
  // Without a channel the object starts active, and channel 0, which keeps a channelled one off,
  // returns 0 and changes nothing.
  SpawnEntry none = rect(0, 0, 3, 1);
  Belt always(1, 0x200, none);
  EXPECT_EQ(always.onSwitch(0), 0);
  EXPECT_EQ(always.switchActive, 1);
}

TEST_F(Platforms, BeltsCarryAtTheirSpeedAndCollideWithAllButGeometry) {
  Belt belt(0, 0x100, rect(0, 0, 4, 1));
  EXPECT_EQ(touchRow({2, 0.5f}, belt.body), "1111");
  // The wall's own mask accepts everything, so the missing contact shows that the belt's fixture
  // leaves out category 0x10.
  b2Body* wall = probe({2, 0.5f}, 0x10);
  EXPECT_FALSE(touches(wall, belt.body));
  EXPECT_FLOAT_EQ(belt.speed, 1.0f);
  EXPECT_EQ(belt.animName("middle"), "leftbeltmiddle");
  // The flag is set just around the constructor, so the slowed value read afterwards shows that a
  // belt fixes its speed when it is built. At 2/3 of the normal speed the level rules' factor of
  // 3.0 gives 2.0 units per second.
  runValues.beltSlowing = true;
  Belt slowed(1, 0x200, rect(0, 5, 4, 1));
  runValues.beltSlowing = false;
  EXPECT_NEAR(3.0f * slowed.speed, 2.0f, 0.001f);
  EXPECT_EQ(slowed.animName("rightend"), "rightbeltrightend");
}

TEST_F(Platforms, ArrowPlatformStepsTravelsVanishesAndComesBack) {
  SpawnEntry e = rect(10, 10, 2, 2);
  // For an arrow platform param is the direction in degrees: 180 becomes "left", and an entry that
  // sets none comes out as "right" in the next test.
  e.param = 180;
  ArrowPlatform arrow(1, e);
  EXPECT_EQ(arrow.directionWord, "left");
  const b2Vec2 home = arrow.getPosition();
  EXPECT_EQ(home, b2Vec2(0, 2)) << "raised by the start offset";
  // Waiting after construction: it appears after its deadline with a clear box.
  arrow.tick(nullptr);
  // The clock still reads 0 here, so the deadline set at construction has already been reached on
  // the first step.
  EXPECT_EQ(arrow.state, ArrowPlatform::kIdle);
  // The touch is written straight into the field, which spares the test a player body and a
  // contact callback.
  arrow.touchingPlayerId = 7;
  arrow.tick(nullptr);
  ASSERT_EQ(arrow.state, ArrowPlatform::kStepping);
  const double stepped = gameClocks.gameClock;
  // The two steps bracket the 100 ms shake: at 99 it still shakes, and at exactly 100 it moves, so
  // the end of the delay is inclusive.
  gameClocks.gameClock = stepped + 99;
  arrow.tick(nullptr);
  EXPECT_EQ(arrow.state, ArrowPlatform::kStepping);
  gameClocks.gameClock = stepped + 100;
  arrow.tick(nullptr);
  ASSERT_EQ(arrow.state, ArrowPlatform::kMoving);
  const double moveStart = arrow.moveStart;
  EXPECT_DOUBLE_EQ(moveStart, stepped + 100);
  // The deadline counts from the start of the travel, not from the moment the player stepped on,
  // so the shake does not shorten the 2500 ms.
  EXPECT_DOUBLE_EQ(arrow.deadline, moveStart + 2500);
  // 250 ms into the ramp the speed is 4; from 500 ms on it is 8.
  gameClocks.gameClock = moveStart + 250;
  float x0 = arrow.x();
  arrow.tick(nullptr);
  // The clock jumped 250 ms, yet the platform moves by a single frame step: 8 x 250 / 500 = 4
  // units per second, about 0.067 units in 16.67 ms. The clock chooses the speed, and the frame
  // step sets the distance.
  EXPECT_NEAR((x0 - arrow.x()) / (kFrame / 1000), 4.0, 0.01);
  gameClocks.gameClock = moveStart + 600;
  x0 = arrow.x();
  arrow.tick(nullptr);
  EXPECT_NEAR((x0 - arrow.x()) / (kFrame / 1000), 8.0, 0.01);
  gameClocks.gameClock = moveStart + 2500;
  arrow.tick(nullptr);
  ASSERT_EQ(arrow.state, ArrowPlatform::kVanished);
  EXPECT_EQ(touchRow(arrow.visualPoint() - b2Vec2(0, 0.5f), arrow.body), "0000");
  // The vanished stretch lasts 1500 ms from the step that ended the travel, again tested one
  // millisecond before its end and then on it.
  gameClocks.gameClock += 1499;
  arrow.tick(nullptr);
  EXPECT_EQ(arrow.state, ArrowPlatform::kVanished);
  gameClocks.gameClock += 1;
  arrow.tick(nullptr);
  ASSERT_EQ(arrow.state, ArrowPlatform::kWaiting);
  // It returns to its start when the wait begins, before it is solid again, so the box searched
  // for obstacles lies at the place where it will reappear.
  EXPECT_EQ(arrow.getPosition(), home);
  // A player in the box keeps it away; it appears on the first step after.
  b2Body* player = probe(arrow.getPosition() + b2Vec2(arrow.centreX, arrow.bottom + 1), 0x2);
  // 600 ms is more than the reappear delay of 500, so from here on the probe in the box is the one
  // thing holding the platform back.
  gameClocks.gameClock += 600;
  arrow.tick(nullptr);
  EXPECT_EQ(arrow.state, ArrowPlatform::kWaiting);
  world.DestroyBody(player);
  arrow.tick(nullptr);
  EXPECT_EQ(arrow.state, ArrowPlatform::kIdle);
  EXPECT_EQ(touchRow(arrow.visualPoint() - b2Vec2(0, 0.5f), arrow.body), "1111");
}

TEST_F(Platforms, AnEarlyVanishKeepsTheTravelDeadline) {
  ArrowPlatform arrow(1, rect(0, 0, 2, 2));
  EXPECT_EQ(arrow.directionWord, "right");
  arrow.touchingPlayerId = 1;
  arrow.tick(nullptr);
  gameClocks.gameClock = 200;
  arrow.tick(nullptr);
  ASSERT_EQ(arrow.state, ArrowPlatform::kMoving);
  // The travel begins no earlier than clock 100, so its deadline is at least 2600. A vanish at
  // 1000 with its own 1500 ms would end at 2500; still being vanished at end - 1 shows that
  // vanish() leaves the earlier deadline alone.
  const double end = arrow.deadline;
  gameClocks.gameClock = 1000;
  arrow.vanish();
  gameClocks.gameClock = end - 1;
  arrow.tick(nullptr);
  EXPECT_EQ(arrow.state, ArrowPlatform::kVanished);
  gameClocks.gameClock = end;
  arrow.tick(nullptr);
  EXPECT_EQ(arrow.state, ArrowPlatform::kWaiting);
}

TEST_F(Platforms, AChannelledArrowPlatformNeverActs) {
  SpawnEntry e = rect(0, 0, 2, 2);
  e.channel = 150;
  ArrowPlatform arrow(1, e);
  const b2Vec2 home = arrow.getPosition();
  // Even its own channel 150 returns 0 and does not start it, unlike the objects that use the
  // shared switch.
  for (const int c : {150, 0, 120}) EXPECT_EQ(arrow.onSwitch(c), 0);
  arrow.touchingPlayerId = 1;
  arrow.postEvent(1, true, 0, 3);
  // 3000 ms would cover the 100 ms shake and the 2500 ms of travel, after which an active platform
  // would be gone from its place.
  run(3000, [&] { arrow.tick(nullptr); });
  EXPECT_EQ(arrow.getPosition(), home);
  EXPECT_FALSE(carryLists[1].back().filled) << "no rider update without its own step";
}

TEST_F(Platforms, LinearPlatformsRunInStepOnTheClock) {
  SpawnEntry e = rect(0, 0, 4, 1);
  // For a linear platform value is the distance, period the travel time P, period2 the wait W and
  // flag 1 a start to the right. One cycle is therefore 2 x 2000 + 2 x 1000 = 6000 ms.
  e.value = 6;
  e.period = 2000;
  e.period2 = 1000;
  e.flag = 1;
  const double C = 2 * 2000 + 2 * 1000;
  gameClocks.gameClock = 1234;
  LinearPlatform first(0, e);
  first.tick(nullptr);
  EXPECT_DOUBLE_EQ(first.cycleStart, C) << "the next whole multiple of 2P + 2W";
  EXPECT_EQ(first.phase(), 4);
  // Starting from 1234 this takes 285 whole frames and stops at 5984, still short of the cycle
  // start at 6000.
  run(C - 1234 - kFrame, [&] { first.tick(nullptr); });
  EXPECT_EQ(first.getPosition(), b2Vec2(0, 0)) << "at its spawn place until the cycle starts";
  // Built at 5984 but first stepped at about 6000.7, it has just missed the multiple at 6000 and
  // takes 12000. The alignment is thus worked out at the first step and not in the constructor,
  // which is why 2 x C is expected below.
  LinearPlatform second(0, e);
  run(3 * C + 700, [&] {
    first.tick(nullptr);
    second.tick(nullptr);
    if (second.cycleStart > gameClocks.gameClock) return;  // the late one waits for its first cycle
    // An ASSERT inside the lambda leaves the lambda alone, so the run goes on and a lasting
    // mismatch is reported once per frame, with the clock as its label.
    ASSERT_EQ(first.phase(), second.phase()) << gameClocks.gameClock;
    // The platform covers 6 units in 2000 ms, or 0.05 a frame, so the tolerance of 0.2 allows the
    // two about four frames of drift.
    ASSERT_NEAR(first.x(), second.x(), 0.2f) << gameClocks.gameClock;
    ASSERT_GE(first.x(), first.lowestX);
    ASSERT_LE(first.x(), first.highestX);
  });
  EXPECT_DOUBLE_EQ(second.cycleStart, 2 * C);
  // Into the far wait: exactly on the end point.
  gameClocks.gameClock = std::ceil(gameClocks.gameClock / C) * C + 2000 + 500;
  // The clock has jumped from about 24684 to 32500, which is 2500 ms into the cycle that starts at
  // 30000: 2000 of travel and 500 of the 1000 ms wait. One step has to catch up over the cycles
  // and land on the end point without accumulated error.
  first.tick(nullptr);
  EXPECT_EQ(first.phase(), 2);
  EXPECT_EQ(first.getPosition(), b2Vec2(6, 0));
}

// The contact rules ask a linear platform which way it moves: the player's
// contact is eased on its two legs, never while it waits, and never for an
// object of the same kind that cannot say.
TEST_F(Platforms, ThePlayersContactIsEasedOnlyWhileALinearPlatformMovesEitherWay) {
  SpawnEntry e = rect(0, 0, 4, 1);
  e.value = 6;
  e.period = 2000;
  e.period2 = 1000;
  // Phase 1 is the way out and phase 3 the way back, so both mirror each other when movesRight
  // changes. Phases 2 (waiting) and 4 (not started) answer false to both questions.
  const struct {
    bool movesRight;
    int phase;
    bool right, left;
  } cases[] = {
      {true, 1, true, false},  {true, 3, false, true},  {false, 1, false, true},  {false, 3, true, false},
      {true, 2, false, false}, {true, 4, false, false}, {false, 2, false, false},
  };
  for (const auto& c : cases) {
    LinearPlatform platform(0, e);
    // Direction and phase are written directly and no step follows, which tests the answers apart
    // from the clock.
    platform.movesRight = c.movesRight;
    platform.state = c.phase;
    EXPECT_EQ(platform.isMovingRight(), c.right) << c.movesRight << " " << c.phase;
    EXPECT_EQ(platform.isMovingLeft(), c.left) << c.movesRight << " " << c.phase;
    EXPECT_EQ(movingSideways(&platform), c.right || c.left) << c.movesRight << " " << c.phase;
  }
  // An object of that kind that is no sideways mover.
  sBullet other;
  // The bullet carries the kind number of a linear platform and the state of its way out.
  // Answering false means that kind and state alone do not make an object a sideways mover.
  other.sObj::kind = 183;
  other.state = 1;
  EXPECT_FALSE(movingSideways(&other));
  EXPECT_FALSE(movingSideways(nullptr));
}

TEST_F(Platforms, LinearTravelTimeFollowsTheEffectiveLevel) {
  // The cleanup runs at scope exit even when an assertion leaves the test early. It is needed for
  // the loop count, which the fixture does not reset.
  const platform_testing::AtScopeEnd cleanUp([&] {
    playMode.gameMode = 0;
    runValues.runLoopCount = 0;
  });
  struct Case {
    int level, mode, loops;
    double travel;
  };
  // The divisors fit 0.92 + 0.08 x L with L capped at 10: level 10 and level 12 both give 1.72.
  // Mode 6 at level 0 counts as L = 2 (1.08), and a run loop counts as two levels: level 1 with 2
  // loops is L = 5 (1.32), and level 6 with 3 loops would be 12 and is capped.
  const Case cases[] = {{0, 0, 0, 2000 / 0.92},  {1, 0, 0, 2000},        {10, 0, 0, 2000 / 1.72},
                        {12, 0, 0, 2000 / 1.72}, {0, 6, 0, 2000 / 1.08}, {1, 0, 2, 2000 / 1.32},
                        {6, 0, 3, 2000 / 1.72}};
  for (const Case& c : cases) {
    // The globals have to be set before the platform is built, as its travel time is read right
    // after construction without a step.
    currentLevel.levelNumber = c.level;
    playMode.gameMode = c.mode;
    runValues.runLoopCount = c.loops;
    SpawnEntry e = rect(0, 0, 3, 1);
    e.period = 2000;
    LinearPlatform p(0, e);
    EXPECT_NEAR(p.travelTime, c.travel, 1e-6)
        << "level " << c.level << " mode " << c.mode << " loops " << c.loops;
  }
}

TEST_F(Platforms, ASwitchedOffLinearPlatformGoesBackToItsSpawnPlace) {
  SpawnEntry e = rect(0, 0, 3, 1);
  e.value = 5;
  e.period = 1000;
  e.period2 = 500;
  e.flag = 1;
  e.channel = 250;
  LinearPlatform p(0x40000000, e);
  EXPECT_EQ(p.switchActive, 0);
  EXPECT_EQ(touchRow({1.5f, 0.5f}, p.body), "1111") << "it stays solid until the first switch event";
  // The linear platform has its own switch handling: it returns 0 on switching on and off alike,
  // so the result says nothing about a change and the test reads switchActive instead.
  EXPECT_EQ(p.onSwitch(250), 0);
  ASSERT_EQ(p.switchActive, 1);
  // The cycle is 2 x 1000 + 2 x 500 = 3000 ms and starts at the next multiple, 3000. At 3500 the
  // platform is halfway out, near x = 2.5, so the return to 0 below is a real move.
  run(3500, [&] { p.tick(nullptr); });
  ASSERT_NE(p.x(), 0);
  p.postEvent(3, true, 1, 2);
  // 260 shares the hundred of channel 250 without being it, and switches the platform off. That
  // moves it back, forgets its cycle and takes away its contacts at once, without waiting for a
  // step.
  EXPECT_EQ(p.onSwitch(260), 0);
  EXPECT_EQ(p.switchActive, 0);
  EXPECT_EQ(p.getPosition(), b2Vec2(0, 0));
  EXPECT_EQ(p.phase(), 4);
  EXPECT_EQ(touchRow({1.5f, 0.5f}, p.body), "0000");
  p.tick(nullptr);
  // The rider event was posted while the platform ran; a step of a switched-off platform leaves it
  // unfilled, so the jump back to the start is not passed on to the rider.
  EXPECT_FALSE(carryLists[1].back().filled);
  // The one-way kind is a floor (0x400) with its top as height.
  const b2Fixture* f = p.body->GetFixtureList();
  EXPECT_EQ(fixtureCategory(f), 0x400u);
  EXPECT_EQ(fixtureGroup(f), -1);
  EXPECT_FLOAT_EQ(p.height, 1);
}

TEST_F(Platforms, RidersAreFilledByTheirPlatformsOwnStepOnly) {
  // The counters are static and keep counting across tests, so they are zeroed to make the ids
  // predictable. Linear platforms take the number before counting up (0, 1); gears and log chutes
  // share a counter that counts up first (1, 2).
  MovingPlatform::nextPlatformId = 0;
  MovingPlatform::lastGearId = 0;
  SpawnEntry e = rect(0, 0, 3, 1);
  e.value = 4;
  e.period = 1000;
  e.period2 = 0;
  e.flag = 1;
  LinearPlatform a(0, e);
  LinearPlatform b(0, e);
  SpawnEntry g = rect(0, 20, 3, 1);
  g.param = 2;
  GearPlatform gear(false, 1, g);
  LogPlatform log(1, 1, rect(20, 20, 3, 1));
  EXPECT_EQ(a.platformId, 0);
  EXPECT_EQ(b.platformId, 1);
  EXPECT_EQ(gear.gearId, 1);
  EXPECT_EQ(log.gearId, 2);
  gameClocks.gameClock = 1999;  // the cycle starts at 2000
  a.tick(nullptr);
  b.tick(nullptr);
  gameClocks.gameClock = 2000;
  // The second argument marks a player's event, so 11 and 13 are players and 12 is a unit. The
  // events sit in the list in posting order, which the indices below rely on.
  a.postEvent(11, true, 1, 1);
  a.postEvent(12, false, 1, 1);
  b.postEvent(13, true, 1, 1);
  gameClocks.gameClock += kFrame;
  a.tick(nullptr);
  ASSERT_TRUE(carryLists[1][0].filled);
  // 4 units in 1000 ms make about 0.0667 for a frame of 16.67 ms, the platform's own move over its
  // last step.
  EXPECT_NEAR(carryLists[1][0].delta.x, 4 * kFrame / 1000, 1e-5);
  EXPECT_TRUE(carryLists[1][1].filled);
  EXPECT_FALSE(carryLists[1][2].filled) << "b has not stepped";
  // Pruning drops both player events, the filled one of platform a and the unfilled one of b. The
  // unit's event stays and moves to index 0.
  pruneCarryRecords();
  ASSERT_EQ(carryLists[1].size(), 1u) << "player events live one frame";
  EXPECT_EQ(carryLists[1][0].riderId, 12);
  EXPECT_TRUE(carryLists[1][0].filled) << "a unit's event keeps its last delta";
  EXPECT_NEAR(carryLists[1][0].delta.x, 4 * kFrame / 1000, 1e-5);
}

TEST_F(Platforms, AGearCarriesARiderWithTheNearestPiece) {
  SpawnEntry e = rect(0, 0, 3, 1);
  e.param = 15;  // all four pieces, stationary
  e.period2 = 4000;
  GearPlatform gear(false, 1, e);
  gameClocks.gameClock = 1000;
  gear.tick();
  const b2Vec2 piece2 = gear.pieceBody(2)->GetPosition();
  // Gear riders are looked up in list 0 by gear id, whereas the linear platforms' events go to
  // list 1. The rider stands about 1.04 units from piece 2's old place, much nearer than to the
  // other pieces on their arms of 6 units.
  RiderEvent r;
  r.riderId = 5;
  r.platformId = gear.gearId;
  r.position.x = piece2.x + 0.3f, r.position.y = piece2.y + 1;
  carryLists[0].push_back(r);
  gameClocks.gameClock += kFrame;
  gear.tick();
  const b2Vec2 moved = gear.pieceBody(2)->GetPosition() - piece2;
  ASSERT_TRUE(carryLists[0][0].filled);
  EXPECT_FLOAT_EQ(carryLists[0][0].delta.x, moved.x);
  EXPECT_FLOAT_EQ(carryLists[0][0].delta.y, moved.y);
  // Two zero moves would satisfy the comparisons above, so the test also demands that the piece
  // really moved.
  EXPECT_GT(moved.Length(), 0.001f);
  // Two stationary gears of one period share their angle whatever their age.
  GearPlatform late(false, 1, e);
  // The second gear is built later but steps at the same clock value. Its equal angle shows that a
  // stationary gear derives its rotation from the clock and not from its own age.
  late.tick();
  EXPECT_FLOAT_EQ(late.rotationAngle(), gear.rotationAngle());
  EXPECT_EQ(touchRow(piece2 + moved, gear.pieceBody(2)), "1111");
}

// A gear rider goes with the piece whose old place is nearest; a tie goes
// to the lower piece, and 9999 or more from every piece to none.
TEST_F(Platforms, AGearRiderGoesWithTheNearestPieceAndTiesWithTheLowerOne) {
  const b2Vec2 before[2] = {{0, 0}, {10, 0}}, after[2] = {{0, 1}, {10, 2}};
  const bool present[2] = {true, true};
  struct Case {
    b2Vec2 rider;
    bool filled;
    float dy;
  };
  // Distances are taken to the places before the step: x = 4 is 4 from piece 0 and 6 from piece 1,
  // so it gets dy 1, and x = 6 gets dy 2. At x = 5 both are equally far and the first wins. The
  // rider at 20000 is still 19990 from the nearer piece, beyond the 9999 limit, and stays
  // unfilled.
  const Case cases[] = {
      {{4, 0}, true, 1}, {{6, 0}, true, 2}, {{5, 0}, true, 1}, {{5, 3}, true, 1}, {{20000, 0}, false, 0},
  };
  for (const Case& c : cases) {
    carryLists[0].clear();
    RiderEvent r;
    r.riderId = 1;
    r.platformId = 7;
    r.position.x = c.rider.x, r.position.y = c.rider.y;
    carryLists[0].push_back(r);
    carryGearRiders(7, before, after, present, 2, false);
    EXPECT_EQ(carryLists[0][0].filled, c.filled) << c.rider.x << ", " << c.rider.y;
    EXPECT_EQ(carryLists[0][0].delta.y, c.dy) << c.rider.x << ", " << c.rider.y;
  }
  // An absent piece is never the nearest.
  const bool onlySecond[2] = {false, true};
  carryLists[0].clear();
  RiderEvent r;
  r.platformId = 7;
  carryLists[0].push_back(r);
  carryGearRiders(7, before, after, onlySecond, 2, false);
  EXPECT_EQ(carryLists[0][0].delta.y, 2);
}

// The connectors of gears and pendulums turn by the direction's angle,
// counter-clockwise from +x.
TEST_F(Platforms, ConnectorsTurnByTheirDirectionsAngle) {
  struct Case {
    b2Vec2 to;
    float degrees;
  };
  // An arc cosine covers just 0 to 180 degrees, so a direction pointing down has to be mirrored:
  // (1, -1) gives 45 and must come out as 360 - 45 = 315.
  const Case cases[] = {{{3, 0}, 0},    {{0, 2}, 90},   {{-5, 0}, 180},
                        {{0, -1}, 270}, {{1, -1}, 315}, {{0, 0}, 90}};  // no direction: acos(0)
  for (const Case& c : cases)
    EXPECT_NEAR(directionDegrees(normalised(c.to)), c.degrees, 1e-3f) << c.to.x << ", " << c.to.y;
}

TEST_F(Platforms, HazardGearPiecesDropTheirMaskOverGeometry) {
  SpawnEntry e = rect(0, 0, 2, 2);
  e.param = 2;
  GearPlatform gear(false, 0x1000000, e);
  ASSERT_TRUE(gear.body);
  EXPECT_TRUE(gear.body->GetFixtureList()->IsSensor());
  gear.tick();
  // The full mask without bit 0x10: away from geometry a hazard piece meets everything but
  // geometry itself.
  EXPECT_EQ(fixtureMask(gear.body->GetFixtureList()), 0xFFFFFFEFu);
  // The ground is a real sObj set as its body's owner, unlike the probes, whose bodies have none.
  struct Ground : sObj {
    void draw(double, int) override {}
    void setup() override {}
  } ground;
  ground.body = makeObjectBody(&world, b2_staticBody, gear.body->GetPosition(), &ground);
  b2PolygonShape box;
  box.SetAsBox(0.5f, 0.5f);
  b2FixtureDef def;
  def.shape = &box;
  addFixture(ground.body, def, -1, 0x10, 0xFFFFFFFF);
  gameClocks.gameClock += kFrame;
  gear.tick();
  EXPECT_EQ(fixtureMask(gear.body->GetFixtureList()), 0u);
  // The body is destroyed by hand while its owner lives on until the end of the test, so the
  // pointer has to be cleared or it would dangle.
  world.DestroyBody(ground.body);
  ground.body = nullptr;
  // The clock has not moved since the last step, yet the mask is back. It is worked out anew on a
  // step from what the piece overlaps and is not latched once it has dropped to 0.
  gear.tick();
  EXPECT_EQ(fixtureMask(gear.body->GetFixtureList()), 0xFFFFFFEFu);
}

TEST_F(Platforms, APendulumSwingsOnTheClockAndHoldsTheCameraAtItsPivot) {
  SpawnEntry e = rect(0, 0, 3, 1);
  e.period2 = 5000;  // Q = 1250: a cycle of 3000 ms
  e.value = 8;
  PendulumPlatform p(1, e);
  struct Case {
    double t, angle;
  };
  // A cycle is a rest of 250, a swing of 1250, another rest of 250 and the swing back, 3000 in
  // all. The middle of the first swing is 250 + 625 = 875, where the arm hangs straight down at
  // 180; 2375 is the middle of the way back, and 3875 is 875 one cycle later.
  const Case cases[] = {{0, 270},   {250, 270},  {875, 180},  {1500, 90},
                        {1750, 90}, {2375, 180}, {3000, 270}, {3875, 180}};
  for (const Case& c : cases) EXPECT_NEAR(p.swingAngle(c.t), c.angle, 1e-3) << c.t;
  gameClocks.gameClock = 875;
  p.tick();
  EXPECT_NEAR(p.x(), p.pivot.x, 1e-4);
  EXPECT_NEAR(p.y(), p.pivot.y - 8, 1e-4);
  // Clocks 100 and 200 both fall into the first rest. The rider's event is still filled, with a
  // move of zero, so a resting pendulum counts as having stepped.
  gameClocks.gameClock = 100;
  p.tick();
  p.postEvent(4, true, 0, 0);
  gameClocks.gameClock = 200;
  p.tick();
  EXPECT_TRUE(carryLists[1][0].filled);
  EXPECT_EQ(carryLists[1][0].delta.x, 0) << "resting: no displacement";
  EXPECT_EQ(p.cameraLockAnchor(), b2Vec2(p.pivot.x, p.pivot.y - 3));
  EXPECT_EQ(p.cameraLockRange(), b2Vec2(12, 8));
  EXPECT_EQ(p.cameraLockAxis(), 2);
  // flag2 selects the narrow swing, which shrinks the camera range from 12 to 8 sideways and keeps
  // its height.
  e.flag2 = 1;
  PendulumPlatform narrow(1, e);
  EXPECT_EQ(narrow.cameraLockRange(), b2Vec2(8, 8));
}

TEST_F(Platforms, ALogChuteCyclesItsLogsAndNeverLiftsARider) {
  SpawnEntry e = rect(0, 0, 3, 1);
  e.value = 18;
  e.period = 2000;
  e.param = 5;
  LogPlatform chute(0, 1, e);
  EXPECT_EQ(chute.logCount, 4);
  EXPECT_FLOAT_EQ(chute.cycleTime(), 8000);
  // A fall of 18 units at speed 5 takes 3600 ms, and a cycle of 4 logs x 2000 is 8000 ms, which
  // leaves a log hidden for 8000 - 3600 = 4400 ms.
  EXPECT_FLOAT_EQ(chute.hiddenTime(), 4400);
  e.value = 100;
  EXPECT_EQ(LogPlatform(0, 1, e).logCount, 12) << "capped";
  gameClocks.gameClock = 16000;  // a cycle start: log k has phase -2000 k
  chute.tick();
  // Log 0 is now 4500 ms into its cycle, 100 past its hidden time. Log 1 runs 2000 ms behind at
  // 2500 and is still hidden, so it remains a sensor that stops nothing.
  gameClocks.gameClock = 16000 + 4400 + 100;
  chute.tick();
  EXPECT_FALSE(chute.logBody(0)->GetFixtureList()->IsSensor()) << "log 0 has come into view";
  EXPECT_TRUE(chute.logBody(1)->GetFixtureList()->IsSensor());
  // A rider on log 0 is carried down by exactly its move; at its wrap it stays.
  const b2Vec2 at = chute.logBody(0)->GetPosition();
  RiderEvent r;
  r.riderId = 9;
  r.platformId = chute.gearId;
  r.position.x = at.x, r.position.y = at.y + 1;
  carryLists[0].push_back(r);
  gameClocks.gameClock += kFrame;
  chute.tick();
  EXPECT_FLOAT_EQ(carryLists[0][0].delta.y, chute.logBody(0)->GetPosition().y - at.y);
  EXPECT_LT(carryLists[0][0].delta.y, 0);
  // Writing the fresh record back clears the filled mark and the old move; the rider is then
  // placed at the log's present height so that it is matched to log 0 again.
  carryLists[0][0] = r;
  carryLists[0][0].position.y = chute.logBody(0)->GetPosition().y;
  // Log 0's cycle ends at 16000 + 8000 = 24000. The steps at 23999 and 24001 put it at the bottom
  // and then back at the top, so the plain difference of its places would throw the rider up by
  // about the whole fall length.
  gameClocks.gameClock = 24000 - 1;
  chute.tick();
  carryLists[0][0].filled = false;
  carryLists[0][0].position.y = chute.logBody(0)->GetPosition().y;
  gameClocks.gameClock = 24000 + 1;
  chute.tick();
  ASSERT_TRUE(carryLists[0][0].filled);
  EXPECT_EQ(carryLists[0][0].delta.y, 0) << "a log wrapping to the top does not lift its rider";
  // Two chutes of one kind agree whatever their age.
  LogPlatform late(0, 1, e);
  // The entry still holds the length of 100, so these two chutes have 12 logs and a cycle of 24000
  // ms. The first is stepped at 50123 and 70000 and the second at 70000 alone, and they must still
  // agree.
  LogPlatform late2(0, 1, e);
  gameClocks.gameClock = 50123;
  late.tick();
  gameClocks.gameClock = 70000;
  late.tick();
  late2.tick();
  EXPECT_EQ(late.logBody(3)->GetPosition().y - late.top.y, late2.logBody(3)->GetPosition().y - late2.top.y);
}

// Contacts over real Box2D contacts for the pendulum, the log chute, the
// static platform, the track platform and a plain gear, with a fifth probe
// of the geometry category 0x10: '1' a touching contact, 's' one with a
// sensor (which stops nothing).
TEST_F(Platforms, PendulumLogStaticTrackAndGearContactsByState) {
  const auto row = [&](const b2Fixture* f, b2Vec2 at) {
    std::string r = objects_testing::contactRow(world, f, at, 0.3f, {0x2u, 0x1u, 0x4u, 0x8u, 0x10u});
    // Box2D reports sensor overlaps as touching, so a plain row could not tell a hidden log from a
    // solid one. The replacement letter keeps the two apart.
    if (f->IsSensor()) std::replace(r.begin(), r.end(), '1', 's');
    return r;
  };
  SpawnEntry pe = rect(0, 0, 3, 1);
  pe.period2 = 5000;
  PendulumPlatform pendulum(1, pe);
  // The clock moves on for the chute further down. The pendulum is not stepped again, so its body
  // stays at the bottom of its swing for the contact checks.
  gameClocks.gameClock = 875;  // hanging at the bottom
  pendulum.tick();
  SpawnEntry le = rect(20, 0, 3, 1);
  le.value = 18;
  le.period = 2000;
  le.param = 5;
  LogPlatform chute(0, 1, le);
  gameClocks.gameClock = 16000 + 4400 + 100;  // log 0 in view, log 1 still hidden
  chute.tick();
  Statplat plain(0, rect(40, 0, 3, 1));
  SpawnEntry se = rect(50, 0, 3, 1);
  se.channel = 150;
  Statplat switched(0, se);
  SpawnEntry te = rect(60, 0, 3, 1);
  te.period = 1000;
  te.channel = 250;
  TrackPlat track(1, false, te);
  SpawnEntry ge = rect(80, 0, 3, 1);
  ge.param = 2;  // one piece
  ge.period2 = 20000;
  GearPlatform gear(false, 1, ge);
  gear.tick();
  const auto centre = [](const b2Body* b) { return b->GetWorldCenter(); };
  struct Case {
    const char* name;
    std::function<void()> before;
    const b2Fixture* fixture;
    b2Vec2 at;
    const char* row;
  };
  // Probe places are taken while this table is built, before any switch callback runs. The off and
  // on rows of one object share its body, so the off row has to stand before the on row. In the
  // last column the switched-on track platform alone meets geometry (0x10).
  const Case cases[] = {
      {"pendulum", {}, pendulum.body->GetFixtureList(), centre(pendulum.body), "11110"},
      {"log in view", {}, chute.logBody(0)->GetFixtureList(), centre(chute.logBody(0)), "11110"},
      {"hidden log", {}, chute.logBody(1)->GetFixtureList(), centre(chute.logBody(1)), "ssss0"},
      {"static platform", {}, plain.body->GetFixtureList(), centre(plain.body), "11110"},
      {"static platform, channel off", {}, switched.body->GetFixtureList(), centre(switched.body), "00000"},
      {"static platform, channel on", [&] { switched.onSwitch(150); }, switched.body->GetFixtureList(),
       centre(switched.body), "11110"},
      {"track platform, channel off", {}, track.body->GetFixtureList(), centre(track.body), "00000"},
      {"track platform, channel on", [&] { track.onSwitch(250); }, track.body->GetFixtureList(),
       centre(track.body), "11111"},
      {"plain gear piece", {}, gear.pieceBody(0)->GetFixtureList(), centre(gear.pieceBody(0)), "11110"},
  };
  for (const Case& c : cases) {
    // An empty std::function converts to false, so rows without a preparation go straight to the
    // check; calling it would throw.
    if (c.before) c.before();
    EXPECT_EQ(row(c.fixture, c.at), c.row) << c.name;
  }
}

// A one-way linear platform ("LINPLATD") meets what collides with 0x400, a
// plain one what collides with 0x10: probes of the player category that
// collide with one of the two only.
TEST_F(Platforms, AOneWayLinearPlatformIsOfTheDropThroughCategoryInItsContacts) {
  SpawnEntry e = rect(0, 0, 4, 1);
  e.value = 4;
  e.period = 2000;
  LinearPlatform plain(0, e);
  // The outline alone is replaced, so the second platform keeps the distance and period of the
  // first and stands 10 units to its right, clear of it.
  e.outline = rect(10, 0, 4, 1).outline;
  LinearPlatform oneWay(0x40000000, e);
  const auto touchesWithMask = [&](const b2Body* target, b2Vec2 at, std::uint32_t mask) {
    b2Body* b = makeObjectBody(&world, b2_dynamicBody, at, nullptr);
    b2PolygonShape shape;
    shape.SetAsBox(0.3f, 0.3f);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1;
    // The probe keeps the player category 0x2 and accepts a single category through its mask. A
    // touch thus reveals the category of the platform's fixture.
    addFixture(b, def, -1, 0x2, mask);
    const bool touching = touches(b, target);
    world.DestroyBody(b);
    return touching;
  };
  EXPECT_TRUE(touchesWithMask(oneWay.body, {12, 0.5f}, 0x400));
  EXPECT_FALSE(touchesWithMask(oneWay.body, {12, 0.5f}, 0x10));
  EXPECT_TRUE(touchesWithMask(plain.body, {2, 0.5f}, 0x10));
  EXPECT_FALSE(touchesWithMask(plain.body, {2, 0.5f}, 0x400));
  EXPECT_EQ(touchRow({12, 0.5f}, oneWay.body), "1111");
  EXPECT_FLOAT_EQ(oneWay.height, 1) << "its top edge";
}

TEST_F(Platforms, ALaserPlatformIsSolidWhileOnAndFor250msAfter) {
  SpawnEntry e = rect(0, 0, 4, 1);
  // For the laser value is the start delay, period the time on and period2 the time off.
  e.value = 500;
  e.period = 2000;
  e.period2 = 1000;
  LaserPlatform laser(1, e);
  EXPECT_FALSE(laser.vertical());
  const b2Vec2 mid(1, 1.5f);  // the fixture is the rectangle one left and one up
  EXPECT_EQ(touchRow(mid, laser.body), "0000");
  // The first step happens at this clock value and becomes the origin of the timetable, so the
  // cases are offsets from it.
  const double T = 100;
  struct Case {
    double at;
    int beam;
    const char* row;
  };
  // The beam first comes on after the delay and one off time, 500 + 1000 = 1500, stays on for 2000
  // until 3500 and returns after another 1000 at 4500. From 3500 to 3749 the beam state is 0 while
  // the contacts remain, which is the 250 ms linger; at 3750 they are gone.
  const Case cases[] = {{T, 0, "0000"},        {T + 1499, 0, "0000"}, {T + 1500, 1, "1111"},
                        {T + 3499, 1, "1111"}, {T + 3500, 0, "1111"}, {T + 3749, 0, "1111"},
                        {T + 3750, 0, "0000"}, {T + 4500, 1, "1111"}};
  for (const Case& c : cases) {
    gameClocks.gameClock = c.at;
    laser.tick();
    EXPECT_EQ(laser.beamState, c.beam) << c.at;
    EXPECT_EQ(touchRow(mid, laser.body), c.row) << c.at;
  }
  // Taller than wide, the outline gives a vertical beam without any further setting in the entry.
  SpawnEntry v = rect(0, 0, 1, 5);
  LaserPlatform upright(1, v);
  EXPECT_TRUE(upright.vertical());
  EXPECT_EQ(upright.getPosition(), b2Vec2(2, 0));
  v.channel = 150;
  LaserPlatform switched(1, v);
  gameClocks.gameClock = 100000;
  switched.tick();
  EXPECT_EQ(switched.beamState, 0) << "a channelled laser never acts";
}

TEST_F(Platforms, PathBlocksCycleAndChannelsOutsideTheBandsNeverStartThem) {
  SpawnEntry e = rect(0, 0, 2, 1);
  e.period = 4000;
  PathBlock block(0, e);
  EXPECT_EQ(touchRow({1, 0.5f}, block.body), "0000");
  EXPECT_EQ(fixtureGroup(block.body->GetFixtureList()), 2);
  e.param = 7;
  PathBlock passShots(0, e);
  // 0xFFFFFFF3 is the full mask without the categories 0x4 and 0x8, chosen by param 7.
  EXPECT_EQ(passShots.solidMask(), 0xFFFFFFF3u);
  EXPECT_EQ(block.solidMask(), 0xFFFFFFFFu);
  for (const int channel : {50, 400, 450}) {
    SpawnEntry c = rect(0, 0, 2, 1);
    c.channel = channel;
    PathBlock b(0, c);
    // The entry sets no period here, and the block falls back to 3000 ms.
    EXPECT_DOUBLE_EQ(b.period, 3000);
    // The events run from 0 to 975 in steps of 25, which includes the three channels themselves.
    // Not even its own channel starts a block whose channel lies outside the bands.
    for (int event = 0; event < 1000; event += 25) EXPECT_NE(b.onSwitch(event), 2) << channel << " " << event;
    EXPECT_EQ(b.switchActive, 0);
  }
  SpawnEntry c = rect(0, 0, 2, 1);
  c.channel = 150;
  PathBlock b(0, c);
  EXPECT_EQ(b.onSwitch(150), 2);
  EXPECT_EQ(b.onSwitch(0), 1);
  EXPECT_EQ(b.onSwitch(250), 0);
}

TEST_F(Platforms, ADonutLiftTriggersOnceAndNeverFromItsBottomStrip) {
  SpawnEntry e = rect(0, 0, 3, 1);
  DonutLift lift(0, e);
  EXPECT_EQ(lift.variant, 2);
  // The lift's body has two fixtures, a sensor strip and a solid block. They are told apart by the
  // sensor flag rather than by their order in the list.
  const b2Fixture* strip = nullptr;
  const b2Fixture* block = nullptr;
  for (const b2Fixture* f = lift.body->GetFixtureList(); f; f = f->GetNext())
    (f->IsSensor() ? strip : block) = f;
  ASSERT_TRUE(strip && block);
  // 0x13 is 0x10 + 0x2 + 0x1, so the strip notices geometry and two of the four probe categories.
  EXPECT_EQ(fixtureMask(strip), 0x13u);
  EXPECT_FALSE(lift.trigger(*strip));
  EXPECT_FALSE(lift.triggered);
  gameClocks.gameClock = 500;
  // The first trigger stores the clock as the origin of the motion. Another call returns false, so
  // a lift under way cannot be restarted by a further contact.
  EXPECT_TRUE(lift.trigger(*block));
  EXPECT_TRUE(lift.triggered);
  EXPECT_DOUBLE_EQ(lift.motionOrigin, 500);
  EXPECT_FALSE(lift.trigger(*block));
  struct Size {
    int w, h, variant;
  };
  // One tile high, widths 1 to 4 give variants 0 to 3 (4x1 is 3). 4x12 and 4x37 have their own
  // numbers, while 5x1 and 2x2 both end in 8.
  for (const Size s :
       {Size{1, 1, 0}, Size{4, 1, 3}, Size{4, 12, 4}, Size{4, 37, 7}, Size{5, 1, 8}, Size{2, 2, 8}})
    EXPECT_EQ(DonutLift::variantOf(s.w, s.h), s.variant) << s.w << "x" << s.h;
  e.channel = 150;
  DonutLift switched(0, e);
  EXPECT_EQ(switched.switchActive, 0);
  EXPECT_EQ(switched.onSwitch(150), 2);
  // The pointer still names the block of the first lift and has to be moved to this lift's fixture
  // before it is triggered.
  for (const b2Fixture* f = switched.body->GetFixtureList(); f; f = f->GetNext())
    if (!f->IsSensor()) block = f;
  EXPECT_TRUE(switched.trigger(*block));
  EXPECT_EQ(switched.onSwitch(120), 1);
  EXPECT_EQ(touchRow({1.5f, 0.5f}, switched.body), "0000");
  EXPECT_EQ(switched.onSwitch(150), 2);
  EXPECT_FALSE(switched.triggered) << "switched on again it rests";
  EXPECT_EQ(touchRow({1.5f, 0.5f}, switched.body), "1111");
}

// The bottom strip lies on the whole-tile bounds of the outline (its
// coordinates truncated, toward 0), not on its exact corners.
TEST_F(Platforms, ADonutLiftsBottomStripSitsOnTheOutlinesWholeTileBounds) {
  struct Case {
    const char* what;
    SpawnEntry outline;
    float left, right, bottom, top;  // the strip in the world
  };
  // The strip spans the middle 80 % of the truncated width and a tenth of the height above and
  // below the bottom edge. For the tall one, 2.75 to 6.75 truncates to 2 to 6, giving 2.4 to 5.6,
  // and 4.5 to 16.5 becomes 4 to 16, giving 4 - 1.2 to 4 + 1.2. In the negative case -1.5 becomes
  // -1 and 0.5 becomes 0, a width of 1.
  const Case cases[] = {
      {"whole tiles", rect(0, 0, 3, 1), 0.3f, 2.7f, -0.1f, 0.1f},
      {"a quarter and a half off", rect(0.5f, 0.25f, 3, 1), 0.3f, 2.7f, -0.1f, 0.1f},
      {"a tall one off the grid", rect(2.75f, 4.5f, 4, 12), 2.4f, 5.6f, 2.8f, 5.2f},
      {"below and left of the origin", rect(-1.5f, -2.5f, 2, 1), -0.9f, -0.1f, -2.1f, -1.9f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DonutLift lift(0, c.outline);
    const b2Fixture* strip = nullptr;
    for (const b2Fixture* f = lift.body->GetFixtureList(); f; f = f->GetNext())
      if (f->IsSensor()) strip = f;
    ASSERT_NE(strip, nullptr);
    const auto* shape = static_cast<const b2PolygonShape*>(strip->GetShape());
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (int i = 0; i < shape->m_count; ++i) {
      // Shape vertices are stored relative to the body, so they are converted before being
      // compared with world bounds.
      const b2Vec2 p = lift.body->GetWorldPoint(shape->m_vertices[i]);
      left = std::min(left, p.x), right = std::max(right, p.x);
      bottom = std::min(bottom, p.y), top = std::max(top, p.y);
    }
    EXPECT_NEAR(left, c.left, 1e-4f);
    EXPECT_NEAR(right, c.right, 1e-4f);
    EXPECT_NEAR(bottom, c.bottom, 1e-4f);
    EXPECT_NEAR(top, c.top, 1e-4f);
  }
}

TEST_F(Platforms, PolygonFlagBitsChooseCategoryMaskAndSensor) {
  struct Case {
    std::uint32_t flags;
    std::uint32_t category, mask;
    bool sensor;
    int fixtures;
  };
  // Mask 0xFFFFFFFD leaves out category 0x2, and in these rows the polygon has a second fixture.
  // Category 0x810 is 0x800 added to the usual 0x10.
  const Case cases[] = {
      {0, 0x10, 0xFFFFFFFD, false, 2},           {0x10000000, 0x200, 0xFFFFFFFF, true, 1},
      {0x40000000, 0x400, 0xFFFFFFFF, false, 1}, {0x80000000, 0x810, 0xFFFFFFFD, false, 2},
      {0x40000, 0x10, 0x10, false, 1},           {0x2, 0x10, 0xFFFFFFFF, true, 1},
      {0x2000000, 0x10, 0xFFFFFFFD, false, 2},
  };
  for (const Case& c : cases) {
    sPolygon polygon(static_cast<std::int32_t>(c.flags), rect(0, 0, 2, 2));
    ASSERT_TRUE(polygon.body) << std::hex << c.flags;
    int n = 0;
    const b2Fixture* first = nullptr;
    // Box2D puts a new fixture at the head of the body's list, so the last one visited, which
    // stays in the variable, is the first one created.
    for (const b2Fixture* f = polygon.body->GetFixtureList(); f; f = f->GetNext(), ++n) first = f;
    EXPECT_EQ(n, c.fixtures) << std::hex << c.flags;
    EXPECT_EQ(fixtureCategory(first), c.category) << std::hex << c.flags;
    EXPECT_EQ(fixtureMask(first), c.mask) << std::hex << c.flags;
    EXPECT_EQ(first->IsSensor(), c.sensor) << std::hex << c.flags;
    EXPECT_FALSE(polygon.visible);
  }
  // With isObject at 0 no body is made at all, so users of a polygon have to expect a null body.
  SpawnEntry bodiless = rect(0, 0, 2, 2);
  bodiless.isObject = 0;
  EXPECT_EQ(sPolygon(0, bodiless).body, nullptr);
}

// Foreground pieces without a body stay visible and draw their outline
// with the texture of their tiled id's holder; other pieces draw nothing.
TEST_F(Platforms, TexturedForegroundPiecesDrawTheirOutlineWithTheirHoldersTexture) {
  render_testing::RenderFolder render;
  // The texture holders are global and would keep this context's textures. Declared after the
  // render folder, the cleanup runs before the folder is destroyed.
  const platform_testing::AtScopeEnd cleanUp([&] {
    for (auto& holder : tileArtTables.polygonTextureHolders) holder.reset();
  });
  RenderContext_DX9& rc = render.testPlatform().useContext();
  rc.beginScene();
  // Each holder gets a texture of its own, so comparing pointers later tells which holder was
  // used.
  for (auto& holder : tileArtTables.polygonTextureHolders) holder = rc.createTexture();
  struct Case {
    std::uint32_t flags, tiledId;
    std::uint8_t isObject;
    int holder;  // -1: nothing drawn
  };
  // Tiled ids 10010 to 10013 map to holders 0 to 3, and 10009 and 10014 test both sides of that
  // range. The top bit marks a flip and is taken off before the lookup.
  const Case cases[] = {
      {0x100000, 10010, 0, 0},  {0x100000, 10013 | 0x80000000u, 0, 3},  // a flipped tile keeps its id
      {0x100000, 10014, 0, -1}, {0x100000, 10009, 0, -1},
      {0, 10011, 0, -1},         // not a foreground piece
      {0x100000, 10011, 1, -1},  // with a body: invisible
  };
  for (const Case& c : cases) {
    SpawnEntry e;
    // A pentagon shifted by (2, 1): the fan needs two quads, the last one closed.
    e.outline = {{0, 0}, {4, 0}, {4, 2}, {2, 3}, {0, 2}};
    e.tiledId = c.tiledId;
    e.isObject = c.isObject;
    // The shift does not go into the vertices, which are compared with the unshifted outline
    // below; it shows up as the translation (2, 1) of the world matrix.
    e.pathPoints = {2, 1, 0};
    sPolygon piece(static_cast<std::int32_t>(c.flags), e);
    if (c.holder < 0) {
      const int before = rc.device()->drawCount();
      piece.draw(0, 0);
      EXPECT_EQ(rc.device()->drawCount(), before) << c.tiledId;
      continue;
    }
    EXPECT_TRUE(piece.visible);
    ASSERT_TRUE(piece.mesh) << c.tiledId;
    const auto& mesh = static_cast<const Mesh_DX9&>(*piece.mesh);
    EXPECT_TRUE(mesh.quadIndices());
    const auto v = mesh.vertices();
    ASSERT_EQ(v.size(), 8u);
    // Quads (0, 1, 2, 3) and (0, 3, 4, 4): triangles 012, 230, 034, 440.
    const int corners[8] = {0, 1, 2, 3, 0, 3, 4, 4};
    for (int i = 0; i < 8; ++i) {
      const TilePoint p = e.outline[static_cast<std::size_t>(corners[i])];
      EXPECT_FLOAT_EQ(v[i].x, p.x) << i;
      EXPECT_FLOAT_EQ(v[i].y, p.y) << i;
      // Texture coordinates span the outline's bounds of 4 by 3 with v running downwards: the tip
      // (2, 3) gets u = 0.5 and v = 0, and the bottom corner (0, 0) gets v = 1.
      EXPECT_FLOAT_EQ(v[i].u, p.x / 4) << i;
      EXPECT_FLOAT_EQ(v[i].v, (3 - p.y) / 3) << i;
      EXPECT_FLOAT_EQ(v[i].nz, -1) << i;
    }
    // The same vertices in a mesh that records what each draw had bound.
    auto watcher = std::make_unique<WatchingMesh>(&rc);
    Vertex* out = watcher->lockVertices(8, true);
    ASSERT_TRUE(out);
    std::copy(v.begin(), v.end(), out);
    watcher->unlockVertices();
    // The reference is taken before ownership moves into the piece, since the unique pointer is
    // empty afterwards. It stays valid as long as the piece keeps this mesh.
    WatchingMesh& watched = *watcher;
    piece.mesh = std::move(watcher);
    piece.draw(0, 0);
    ASSERT_EQ(watched.textures.size(), 1u) << c.tiledId;
    EXPECT_EQ(watched.textures[0], tileArtTables.polygonTextureHolders[c.holder]);
    EXPECT_FLOAT_EQ(watched.worlds[0][12], 2);
    EXPECT_FLOAT_EQ(watched.worlds[0][13], 1);
    piece.visible = false;
    piece.draw(0, 0);
    EXPECT_EQ(watched.textures.size(), 1u) << "hidden pieces draw nothing";
  }
}

// Path and phase blocks keep a quad of their outline's first four corners,
// each pushed out by 0.515625, facing the camera.
TEST_F(Platforms, PathAndPhaseBlocksKeepTheirOutlinesQuadPushedOut) {
  render_testing::RenderFolder render;
  render.testPlatform().useContext().beginScene();
  SpawnEntry e = rect(2, 3, 3, 1);  // corners (2, 4), (2, 3), (5, 3), (5, 4)
  e.period = 4000;
  PathBlock path(0, e);
  PhaseBlock phase(0, e);
  struct Corner {
    float x, y, u, v;
  };
  // Each corner moves outwards on both axes: the left edge is 2 - 0.515625 = 1.484375 and the top
  // 4 + 0.515625 = 4.515625. Here v is 1 at the top, the other way round from the foreground
  // pieces.
  const Corner corners[4] = {{1.484375f, 4.515625f, 0, 1},
                             {1.484375f, 2.484375f, 0, 0},
                             {5.515625f, 2.484375f, 1, 0},
                             {5.515625f, 4.515625f, 1, 1}};
  for (const Mesh* m : {path.mesh.get(), phase.mesh.get()}) {
    ASSERT_TRUE(m);
    const auto v = static_cast<const Mesh_DX9&>(*m).vertices();
    ASSERT_EQ(v.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(v[i].x, corners[i].x) << i;
      EXPECT_FLOAT_EQ(v[i].y, corners[i].y) << i;
      EXPECT_FLOAT_EQ(v[i].u, corners[i].u) << i;
      EXPECT_FLOAT_EQ(v[i].v, corners[i].v) << i;
      EXPECT_FLOAT_EQ(v[i].z, 0) << i;
      EXPECT_FLOAT_EQ(v[i].nx, 0) << i;
      EXPECT_FLOAT_EQ(v[i].ny, 0) << i;
      EXPECT_FLOAT_EQ(v[i].nz, -1) << i;
    }
  }
  SpawnEntry triangle = e;
  // Three corners leave the block without a mesh, but its construction must still succeed.
  triangle.outline.pop_back();
  EXPECT_FALSE(PathBlock(0, triangle).mesh) << "a quad needs four corners";
}

TEST_F(Platforms, PhaseBlocksTakeAShotToBecomeSolid) {
  SpawnEntry e = rect(0, 0, 1, 4);
  e.period = 1000;
  PhaseBlock block(0, e);
  EXPECT_EQ(block.sizeClass, 5);
  EXPECT_EQ(touchRow({0.5f, 2}, block.body), "0000");
  // The result tells whether the call changed anything: true when the block turns solid, false
  // when it already is or when it is switched off.
  EXPECT_TRUE(block.solidify());
  EXPECT_FALSE(block.solidify());
  EXPECT_EQ(touchRow({0.5f, 2}, block.body), "1111");
  e.channel = 150;
  PhaseBlock switched(0, e);
  EXPECT_FALSE(switched.solidify()) << "inactive";
  EXPECT_EQ(switched.onSwitch(150), 2);
  EXPECT_TRUE(switched.solidify());
  // 160 lies in the hundred of channel 150 and switches the block off. That also takes back its
  // solid state, so switching on again would not restore it.
  EXPECT_EQ(switched.onSwitch(160), 1);
  EXPECT_FALSE(switched.solid);
  EXPECT_EQ(touchRow({0.5f, 2}, switched.body), "0000");
}

TEST_F(Platforms, TrackPlatformsCarryOnlyRidersWithoutARideLock) {
  struct Rider : sObj {
    explicit Rider(b2World* w) : sObj(w, b2_dynamicBody, 1, 2, 1, 1) {}
    void draw(double, int) override {}
    void setup() override {}
  };
  const TrackPlat::Track line = {{0, {0, 0}}, {1, {10, 0}}};
  SpawnEntry e = rect(0, 0, 2, 1);
  e.period = 1000;
  TrackPlat plat(1, false, e);
  Rider free(&world), locked(&world), heavy(&world);
  // Two different values are used to show that any nonzero lock tested, and not just 1, keeps the
  // platform from carrying its rider.
  locked.rideLock = 1;
  heavy.rideLock = 5;
  EXPECT_EQ(free.rideLock, 0) << "objects ride by default";
  // The first move fixes the starting place before there are riders, so the next one measures a
  // step from the origin: 500 of 1000 ms along 10 units is 5.
  plat.move(0, line);
  plat.riders = {&free, &locked, &heavy};
  plat.move(500, line);
  EXPECT_NEAR(free.x(), 1 + 5, 1e-4) << "carried by the step";
  EXPECT_EQ(locked.getPosition(), b2Vec2(1, 2));
  EXPECT_EQ(heavy.getPosition(), b2Vec2(1, 2));
  // A move uses up the rider list, so riders have to be entered again before the next one.
  EXPECT_TRUE(plat.riders.empty());
}

TEST_F(Platforms, TrackPlatformsWearTheSkinOfTheirWidth) {
  const platform_testing::AtScopeEnd cleanUp([&] { fxRegistry.prototypes[41].reset(); });
  struct Skinned : objects_testing::NamedDrawable {
    // The platform gets its drawable as a clone of the registered prototype. Without this override
    // the clone would be of another type and the cast below would be invalid.
    std::unique_ptr<GameDrawable> clone() const override { return std::make_unique<Skinned>(*this); }
    void setSkin(const char* name) override { skin = name; }
    std::string skin;
  };
  fxRegistry.prototypes[41] = std::make_unique<Skinned>();
  struct Case {
    float width;
    const char* skin;
  };
  // Widths 1 to 3 have skins of their own, and 0, 4 and 7 all get "4", so a width outside the
  // range still has a valid skin.
  for (const Case c : {Case{0, "4"}, Case{1, "1"}, Case{2, "2"}, Case{3, "3"}, Case{4, "4"}, Case{7, "4"}}) {
    TrackPlat p(1, false, rect(0, 0, c.width, 1));
    ASSERT_TRUE(p.drawable) << c.width;
    EXPECT_EQ(static_cast<Skinned&>(*p.drawable).skin, c.skin) << "width " << c.width;
  }
}

TEST_F(Platforms, TrackPlatformsFollowTheirTrackAndSurviveBrokenOnes) {
  const TrackPlat::Track square = {{0, {0, 0}}, {1, {10, 0}}, {2, {10, 10}}, {3, {0, 10}}};
  SpawnEntry e = rect(0, 0, 2, 1);
  // The period is the time for one segment, whatever its length.
  e.period = 1000;
  TrackPlat plat(1, false, e);
  plat.move(0, square);
  plat.move(500, square);
  EXPECT_NEAR(plat.x(), 5, 1e-4);
  // The jump from 500 to 3250 passes three nodes. The platform is put on node 3 itself, and the
  // 250 ms beyond it are not lost: at 3600 it is 600 ms into the segment that leads back to node
  // 0.
  plat.move(3250, square);
  EXPECT_EQ(plat.node, 3) << "three segments passed in one frame";
  EXPECT_EQ(plat.getPosition(), b2Vec2(0, 10));
  plat.move(3600, square);
  EXPECT_NEAR(plat.y(), 10 - 10 * 0.6, 1e-3);
  // Broken tracks and timings leave the platform standing: no division by 0,
  // no node read that the track lacks.
  struct Case {
    const char* name;
    TrackPlat::Track track;
    double period;
    float startNode;
  };
  const Case cases[] = {{"no period", square, 0, 0},       {"negative period", square, -5, 0},
                        {"tiny period", square, 1e-40, 0}, {"sub-millisecond period", square, 0.5, 0},
                        {"empty track", {}, 1000, 0},      {"missing start node", square, 1000, 7}};
  for (const Case& c : cases) {
    SpawnEntry s = rect(0, 0, 2, 1);
    s.period = c.period;
    // The value of a track platform's entry is the number of its starting node, so 7 names one
    // that the square does not have.
    s.value = c.startNode;
    TrackPlat p(1, false, s);
    const b2Vec2 start = p.getPosition();
    for (double t = 0; t < 5000; t += 250) p.move(t, c.track);
    EXPECT_EQ(p.getPosition(), start) << c.name;
  }
  // Node numbers may have gaps. The platform goes from 0 to 2 to 5 and back to 0, one period for
  // each segment, and node + 1 must not be assumed to exist.
  const TrackPlat::Track gappy = {{0, {0, 0}}, {2, {10, 0}}, {5, {10, 10}}};
  TrackPlat g(1, false, e);
  g.move(0, gappy);
  g.move(1500, gappy);
  EXPECT_EQ(g.node, 2) << "the next node number the track holds";
  EXPECT_EQ(g.getPosition(), b2Vec2(10, 0));
  g.move(1600, gappy);
  EXPECT_NEAR(g.y(), 6, 1e-3);
  g.move(2500, gappy);
  EXPECT_EQ(g.node, 5);
  g.move(3000.5, gappy);
  EXPECT_EQ(g.node, 0) << "back to the first after the last";
  // The second argument suppresses the body, and moving such a platform has to work without one.
  TrackPlat hidden(1, true, e);
  EXPECT_EQ(hidden.body, nullptr);
  hidden.move(1000, square);
}
}  // namespace

namespace {
TEST_F(Platforms, TimingsWithoutLengthLeaveEveryObjectFiniteAndInPlace) {
  SpawnEntry gearEntry = rect(0, 0, 3, 1);
  gearEntry.param = 2;
  gearEntry.value = 5;
  // Zero and negative periods would make a cycle length of zero or less, and a division by it
  // could put NaN or infinity into a body's position. Two seconds of steps check that none gets
  // there.
  gearEntry.period = -1000;  // a cycle of 0 ms
  GearPlatform gear(false, 1, gearEntry);
  SpawnEntry swing = rect(10, 0, 3, 1);
  swing.period2 = -4000;
  PendulumPlatform pendulum(1, swing);
  SpawnEntry chute = rect(20, 0, 3, 1);
  chute.period = -10;
  LogPlatform log(0, 1, chute);
  LinearPlatform linear(0, rect(30, 0, 3, 1));  // no period, no wait
  PathBlock path(0, rect(40, 0, 3, 1));         // no period
  for (int i = 0; i < 120; ++i) {
    gameClocks.gameClock += kFrame;
    gear.tick();
    pendulum.tick();
    log.tick();
    linear.tick(nullptr);
    EXPECT_EQ(path.tick(nullptr), 0);
  }
  for (const b2Body* b : {gear.body, pendulum.body, log.body, linear.body}) {
    ASSERT_TRUE(b);
    EXPECT_TRUE(std::isfinite(b->GetPosition().x) && std::isfinite(b->GetPosition().y));
  }
  // The negative period is not used; the pendulum keeps its default quarter time of 2000.
  EXPECT_DOUBLE_EQ(pendulum.quarterTime, 2000);
  EXPECT_EQ(linear.getPosition(), b2Vec2(0, 0));
}
}  // namespace

namespace {
// Notes each draw of a piece: which piece, where and in which batch layer.
struct PieceDraw {
  std::string piece;
  float x, y;
  int layer;
  // Places are compared with a tolerance of 0.0001 and the piece and layer exactly, so whole lists
  // of draws can be compared in one expectation, order included.
  bool operator==(const PieceDraw& o) const {
    return piece == o.piece && std::fabs(x - o.x) < 1e-4f && std::fabs(y - o.y) < 1e-4f && layer == o.layer;
  }
};
// Lets the test library print a readable list when two such lists differ.
std::ostream& operator<<(std::ostream& out, const PieceDraw& d) {
  return out << d.piece << " (" << d.x << ", " << d.y << ") layer " << d.layer;
}

class PieceProbe : public spineDraw::GameDrawable {
 public:
  // The recorder writes into a vector that the test owns and that the pieces share, so the order
  // of draws across different pieces is kept.
  PieceProbe(std::string piece, std::vector<PieceDraw>& out) : piece_(std::move(piece)), out_(out) {}
  spineDraw::Vec2 draw(float x, float y, bool, bool, bool, float, bool, bool, bool, float, int) override {
    // The layer is a global that is back at 0 after the pass, so it has to be noted during the
    // draw.
    out_.push_back({piece_, x, y, spineDraw::quadBatching.drawLayer});
    return {};
  }

 private:
  std::string piece_;
  std::vector<PieceDraw>& out_;
};
}  // namespace

// A chute in lists 1 and 5 of its room draws its solid logs in the room's
// first object pass (in batch layer 2) and its entrance and exit markers in
// the fifth, frame after frame; switched off it draws nothing, and switched
// on again it starts with the logs.
TEST_F(Platforms, ALogChuteDrawsItsLogsInTheFirstPassAndItsMarkersInTheFifth) {
  SpawnEntry e = rect(0, 0, 3, 1);
  e.value = 18;
  e.period = 2000;
  e.param = 5;
  LogPlatform chute(0, 1, e);
  std::vector<PieceDraw> drawn;
  // The recorders replace whatever the constructor installed, so the test does not depend on
  // loaded art.
  chute.drawable = std::make_unique<PieceProbe>("log middle", drawn);
  chute.leftPiece = std::make_unique<PieceProbe>("log left", drawn);
  chute.rightPiece = std::make_unique<PieceProbe>("log right", drawn);
  const char* markerNames[6] = {"entrance left", "entrance middle", "entrance right",
                                "exit left",     "exit middle",     "exit right"};
  for (int i = 0; i < 6; ++i)
    chute.markers[static_cast<std::size_t>(i)] = std::make_unique<PieceProbe>(markerNames[i], drawn);
  gameClocks.gameClock = 16000;
  chute.tick();
  gameClocks.gameClock = 16000 + 4400 + 100;  // log 0 in view, the others hidden
  chute.tick();
  ASSERT_EQ(chute.columnWidth, 3);
  ASSERT_EQ(chute.markerWidth, 4);
  Room room;
  // One chute stands in two lists and its draw call alternates between logs and markers. Both
  // lists therefore have to be drawn in a frame, 1 before 5, or the pictures would swap passes.
  room.addObject(&chute, 1);
  room.addObject(&chute, 5);
  const b2Vec2 log = chute.logBody(0)->GetPosition();
  // A log's picture sits half a unit below its body, and the exit markers lie one fall length
  // below the entrance.
  const float ly = log.y - 0.5f, tx = chute.top.x, ty = chute.top.y, by = ty - chute.fallLength;
  // A column 3 wide has one middle piece at the centre and ends 1 unit to each side. The markers
  // are 4 wide, so they take two middles at -0.5 and +0.5 and ends at -1.5 and +1.5.
  const std::vector<PieceDraw> logs = {
      {"log middle", log.x, ly, 2}, {"log left", log.x - 1, ly, 2}, {"log right", log.x + 1, ly, 2}};
  const std::vector<PieceDraw> markers = {
      {"entrance middle", tx - 0.5f, ty, 0}, {"entrance middle", tx + 0.5f, ty, 0},
      {"entrance left", tx - 1.5f, ty, 0},   {"entrance right", tx + 1.5f, ty, 0},
      {"exit middle", tx - 0.5f, by, 0},     {"exit middle", tx + 0.5f, by, 0},
      {"exit left", tx - 1.5f, by, 0},       {"exit right", tx + 1.5f, by, 0}};
  // The second round shows that the alternation comes back to the logs after a full frame.
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    drawn.clear();
    room.drawObjectList1();
    EXPECT_EQ(drawn, logs);
    EXPECT_EQ(spineDraw::quadBatching.drawLayer, 0);
    drawn.clear();
    room.drawObjectList5();
    EXPECT_EQ(drawn, markers);
  }
  // While switched off both calls draw nothing, and the first call after switching on must again
  // be the one for the logs, or logs and markers would trade passes from then on.
  chute.switchActive = false;
  drawn.clear();
  room.drawObjectList1();
  room.drawObjectList5();
  EXPECT_TRUE(drawn.empty());
  chute.switchActive = true;
  room.drawObjectList1();
  EXPECT_EQ(drawn, logs);
}

namespace {
// What the phase block's picture was drawn with: the tint and colour shift in
// force at the draw, and the option flag it passed.
struct TintedDraw {
  bool tintOn = false;
  std::array<float, 5> tint{};
  int colorShift = 0;
  bool option = false;
  float x = 0, y = 0;
};

class TintProbe : public spineDraw::GameDrawable {
 public:
  explicit TintProbe(std::vector<TintedDraw>& out) : out_(out) {}
  spineDraw::Vec2 draw(float x, float y, bool, bool, bool, float, bool option, bool, bool, float,
                       int) override {
    // Tint and shift are copied during the draw because the block clears them as soon as its
    // drawing ends.
    out_.push_back({drawState.tintOn, drawState.tint, drawState.colorShift, option, x, y});
    return {};
  }

 private:
  std::vector<TintedDraw>& out_;
};
}  // namespace

// A phase block drawn by its room's fifth object pass wears yellow while
// highlighted, magenta once a shot has made it solid and the stage's colour
// shift on stage 7, plain otherwise; the tint or shift ends with its draw.
TEST_F(Platforms, APhaseBlockIsTintedByItsStateWhenItsRoomDrawsIt) {
  // These globals lie outside what the fixture resets, so they are restored when the test ends.
  platform_testing::Restore keep(runStages.stageRecords[0].stageId, cameraState.viewBoxes[0],
                                 cameraState.viewBoxCount, drawState);
  cameraState.viewBoxes[0] = {20, -20, -20, 20};
  cameraState.viewBoxCount = 1;
  struct Case {
    const char* name;
    int param, stage;
    bool shot;
    bool tintOn;
    std::array<float, 5> tint;
    int shift;
    bool option;
  };
  // The highlight or solid tint takes precedence over stage 7's shift, which is 13 just where no
  // tint applies. The option flag is true only for a block that is not solid and not on stage 7.
  const Case cases[] = {
      {"highlighted", 1, 0, false, true, {1, 1, 0.2f, 1, 2}, 0, true},
      {"highlighted on stage 7", 1, 7, false, true, {1, 1, 0.2f, 1, 2}, 0, false},
      {"solid", 0, 0, true, true, {1, 0, 1, 1, 2}, 0, false},
      {"solid on stage 7", 0, 7, true, true, {1, 0, 1, 1, 2}, 0, false},
      {"stage 7", 0, 7, false, false, {}, 13, false},
      {"plain", 0, 0, false, false, {}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    runStages.stageRecords[0].stageId = c.stage;
    SpawnEntry e = rect(2, 1, 3, 1);
    e.period = 1000;
    e.param = c.param;
    PhaseBlock block(0, e);
    std::vector<TintedDraw> drawn;
    block.drawable = std::make_unique<TintProbe>(drawn);
    if (c.shot) {
      // Solidifying must succeed here, or the magenta rows would test a plain block.
      ASSERT_TRUE(block.solidify());
    }
    Room room;
    room.addObject(&block, 5);
    room.drawObjectList5();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].tintOn, c.tintOn);
    // Rows without a tint expect five zeros, so values left behind by the tinted rows before them
    // would show up here.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(drawn[0].tint[i], c.tint[i]) << i;
    EXPECT_EQ(drawn[0].colorShift, c.shift);
    EXPECT_EQ(drawn[0].option, c.option);
    EXPECT_FLOAT_EQ(drawn[0].x, block.getPosition().x);
    EXPECT_FLOAT_EQ(drawn[0].y, block.getPosition().y);
    EXPECT_FALSE(drawState.tintOn) << "the tint ends with the block's draw";
    EXPECT_EQ(drawState.colorShift, 0) << "the shift ends with the block's draw";
    EXPECT_EQ(drawState.colorMode, DrawState::kColorNormal);
  }
}

/*
 * Drives the wind launcher, the wind platform and the upward wind frame by frame and checks their
 * state, movement, sounds and animations. The objects are built in a real Box2D world, with fake
 * skeletons registered for them to copy. Nothing runs on real time: a test moves the game clock by
 * hand and then calls tick or update, so expected times can be worked out from the clock and a
 * frame of 1000/60 ms. World pointer, clocks, skeleton registry and carry lists are globals, which
 * the fixture sets before each test.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/core/stage_records.h"
#include "game/level/level_services.h"
#include "game/objects/objects_test_support.h"
#include "game/objects/platform_rules.h"
#include "game/objects/platforms.h"
#include "game/render/draw_state.h"
#include "game/render/fx_registry.h"
#include "game/world/contact_listener.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"

namespace {
using objects_testing::NamedDrawable;
using objects_testing::rect;

// Plays indices as well as names.
class Vent : public NamedDrawable {
 public:
  // Copies must stay a Vent: the tests cast an object's drawable to Vent to read index, which a
  // copied NamedDrawable would not have.
  std::unique_ptr<GameDrawable> clone() const override { return std::make_unique<Vent>(*this); }
  bool playAnimationIndex(int n, bool, unsigned) override {
    index = n;
    return true;
  }
  int currentAnimation(unsigned) override { return index; }
  int index = 0;
};

class WindObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    world.SetContactFilter(&filter);
    world.SetDestructionListener(&reaper);
    savedWorld = physicsWorld;
    physicsWorld = &world;
    gameClocks.gameClock = 10000;
    gameClocks.frameStep = 1000.0 / 60;
    SoundSystem::resetState();
    carryLists[1].clear();
    // Must be in place before a test builds an object: 340 is copied by WindLauncher and 144 by
    // Upwind, both in their constructors.
    for (int id : {340, 341, 144})
      fxRegistry.prototypes[static_cast<std::size_t>(id)] = std::make_unique<Vent>();
  }
  void TearDown() override {
    // Objects local to a test body are destroyed before this runs, and world, a member of the
    // fixture, goes after it, so they never outlive their world.
    for (int id : {340, 341, 144}) fxRegistry.prototypes[static_cast<std::size_t>(id)].reset();
    carryLists[1].clear();
    physicsWorld = savedWorld;
  }
  int queued(int sound) {
    int n = 0;
    for (const SoundRequest& r : SoundSystem::queued()) n += r.index == sound ? 1 : 0;
    return n;
  }
  // Steps the launcher a frame at a time until the clock; a player stands on it throughout.
  void runUntil(WindLauncher& l, double until, bool standing) {
    // Stops at the first frame at or past until, so the clock can end up to a frame late.
    // touchingPlayerId is set before each tick because tick clears it.
    while (gameClocks.gameClock < until) {
      gameClocks.gameClock += gameClocks.frameStep;
      if (standing) l.touchingPlayerId = 0;
      l.tick();
    }
  }
  static SpawnEntry launcherEntry(float rise, int strike = 999) {
    SpawnEntry e = rect(10, 5, 3, 1);
    e.value = rise;
    e.param = strike;
    return e;
  }
  static SpawnEntry platEntry(float speed, int period, double phase, float w = 2) {
    SpawnEntry e = rect(10, 5, w, 1);
    e.value = speed;
    // WindPlat takes its period from param and its phase from the entry's period field, so the
    // names cross over here.
    e.param = period;
    e.period = phase;
    return e;
  }
  b2World world{b2Vec2(0, -10)};
  WorldContactFilter filter;
  FixtureTagReaper reaper;
  b2World* savedWorld = nullptr;
};

TEST_F(WindObjects, ALauncherStoodOnForHalfASecondRisesWaitsAndSinksCarryingItsRider) {
  WindLauncher l(0, launcherEntry(1.0f));
  const b2Fixture* f = l.body->GetFixtureList();
  EXPECT_EQ(fixtureCategory(f), 0x10u);
  EXPECT_EQ(fixtureMask(f), 0xFFFFFFEFu);
  EXPECT_FLOAT_EQ(l.rise, 5);  // 1.5 or less rises 5
  EXPECT_FALSE(l.strikeMode);
  EXPECT_EQ(static_cast<NamedDrawable&>(*l.drawable).current, "idlemiddle");
  const b2Vec2 start = l.getPosition();
  // Within 500 ms of its last state change a player does not start it.
  l.stateTime = gameClocks.gameClock;
  // The clock starts at 10000. The 30th frame ends at about 10500, not past the 500 ms wait; the
  // 31st, at about 10516.7, starts the launcher.
  runUntil(l, 10490, true);
  EXPECT_EQ(l.launchState, 0);
  runUntil(l, 10520, true);
  EXPECT_EQ(l.launchState, 1);
  EXPECT_EQ(queued(463), 1);
  EXPECT_EQ(static_cast<NamedDrawable&>(*l.leftEnd).current, "activeleft");
  l.postEvent(7, true, start.x, start.y + 1);
  // 250 ms later it rises at 20 units a second and the rider goes with it.
  runUntil(l, 10760, false);
  EXPECT_EQ(l.getPosition(), start);
  gameClocks.gameClock += gameClocks.frameStep;
  l.tick();
  // One frame of 16.67 ms at 20 units a second is a third of a unit, so the 5 units take about 15
  // frames.
  EXPECT_NEAR(l.getPosition().y - start.y, 20 * gameClocks.frameStep / 1000, 1e-4);
  EXPECT_NEAR(carryLists[1][0].delta.y, 20 * gameClocks.frameStep / 1000, 1e-4);
  EXPECT_TRUE(carryLists[1][0].filled);
  runUntil(l, 11100, false);
  EXPECT_EQ(l.launchState, 2);
  EXPECT_EQ(l.getPosition(), start + b2Vec2(0, 5));
  runUntil(l, 12100, false);
  EXPECT_EQ(l.launchState, 3);
  // The posted rider stays in carryLists[1] and counts as a player standing there. Landing comes
  // at about 12300, so the run has to end before about 12800, when the launcher would start again.
  runUntil(l, 12500, false);
  EXPECT_EQ(l.launchState, 0);
  EXPECT_EQ(l.getPosition(), start);
  EXPECT_EQ(queued(201), 1);
}

TEST_F(WindObjects, AStrikeModeLauncherStartsOnItsTriggerAndTellsItsGroupWhenSteppedOn) {
  WindLauncher l(0, launcherEntry(3, 2));
  EXPECT_TRUE(l.strikeMode);
  EXPECT_EQ(static_cast<NamedDrawable&>(*l.drawable).current, "2idlemiddle");
  l.touchingPlayerId = 0;
  gameClocks.gameClock = 20000;
  l.tick();
  EXPECT_EQ(l.launchState, 0);  // standing does not start it
  EXPECT_TRUE(l.steppedOn);
  EXPECT_EQ(l.touchingPlayerId, -1);
  l.onStrike(1, "step");
  EXPECT_EQ(static_cast<NamedDrawable&>(*l.drawable).current, "2idlemiddle");
  l.onStrike(2, "step");
  EXPECT_EQ(static_cast<NamedDrawable&>(*l.drawable).current, "2stepmiddle");
  l.strikeTrigger = true;
  l.tick();
  EXPECT_FALSE(l.strikeTrigger);
  EXPECT_EQ(l.launchState, 1);
  EXPECT_DOUBLE_EQ(l.stateTime, 20250);  // the strike waits a further 250 ms
  // 20100 lies before 20500, the end of the wait, so this draw shakes.
  l.draw(20100, 1);
  EXPECT_LE(std::fabs(l.lastShake.x), 0.1f);
  // Drawn in a row of three tiles.
  const auto& middle = static_cast<NamedDrawable&>(*l.drawable).drawnAt;
  ASSERT_EQ(middle.size(), 1u);
  EXPECT_NEAR(middle[0].first, l.getPosition().x + l.lastShake.x, 1e-5);
  EXPECT_NEAR(static_cast<NamedDrawable&>(*l.leftEnd).drawnAt[0].first, l.getPosition().x + l.lastShake.x - 1,
              1e-5);
}

TEST_F(WindObjects, WindPlatformPeriodsPhasesAndTheirArc) {
  const struct {
    int period;
    double phase;
    double wantPeriod;
  } cases[] = {{400, 0, 2000}, {500, 0, 2000}, {501, 0, 501}, {3000, 2, 3000}};
  // Periods up to 500 become 2000 while 501 is kept, which pins the limit from both sides.
  for (const auto& c : cases) {
    WindPlat p(1, platEntry(2, c.period, c.phase));
    EXPECT_DOUBLE_EQ(p.period, c.wantPeriod) << c.period;
    EXPECT_DOUBLE_EQ(p.phase, c.phase);
  }
  // Phase 7 is replaced by a random one, so only its range can be checked.
  WindPlat randomPhase(1, platEntry(2, 2000, 7));
  EXPECT_GE(randomPhase.phase, 0);
  EXPECT_LE(randomPhase.phase, 3);
  WindPlat big(1, platEntry(2, 2000, 0, 3));
  EXPECT_EQ(big.sizeClass, 2);
  EXPECT_EQ(fixtureKind(big.body->GetFixtureList()), 4);
  EXPECT_EQ(fixtureCategory(big.shadowBody->GetFixtureList()), 0x40u);

  // Period 2000, phase 0, speed 2: launched at 4 x 2 when the clock passes
  // 1000 of its period, it decelerates 12 a second and peaks 2/3 s later.
  gameClocks.gameClock = 10000;
  WindPlat p(1, platEntry(2, 2000, 0));
  EXPECT_EQ(p.sizeClass, 0);
  int launched = 0, landed = 0;
  double peakAt = 0;
  float peak = 0;
  const float homeY = p.home.y;
  for (int i = 0; i < 200; ++i) {
    gameClocks.gameClock += 1000.0 / 60;
    const int r = p.tick();
    if (r == 1) {
      ++launched;
      // tick sets the launch velocity before world.Step moves the body, so the full 4 x 2 is still
      // there to read.
      EXPECT_FLOAT_EQ(p.body->GetLinearVelocity().y, 8);
      EXPECT_GE(std::fmod(gameClocks.gameClock, 2000), 1000);
    }
    if (r == 2) ++landed;
    world.Step(1.0f / 60, 1, 1);
    if (p.getPosition().y - homeY > peak) {
      peak = p.getPosition().y - homeY;
      peakAt = gameClocks.gameClock;
    }
  }
  // 200 frames take the clock from 10000 to about 13333. The launches fall at about 11000 and
  // 13000 and a flight lasts about 1333 ms, so the second is still in the air when the loop ends.
  EXPECT_EQ(launched, 2);
  EXPECT_EQ(landed, 1);
  (void)peakAt;
  // v0^2 / 2a = 64 / 24 units high.
  EXPECT_NEAR(peak, 64.0f / 24, 0.2f);
  // Called in mid-flight, so both the flag and the height have something to undo.
  p.reset();
  EXPECT_FALSE(p.inFlight);
  EXPECT_FLOAT_EQ(p.getPosition().y, homeY);
  EXPECT_EQ(static_cast<Vent&>(*p.drawable).index, 4);
}

TEST_F(WindObjects, AWindPlatformKnowsThePlayerStandingOnItAndSinksUnderThem) {
  WindPlat p(1, platEntry(2, 2000, 0));
  // Feet resting on the platform's top (10..12, 5..6).
  sPlayer player(&world, 11, 6.1f, 1, 0, 0, 0);
  player.setNumber(7);
  b2PolygonShape shape;
  shape.SetAsBox(0.3f, 0.2f);
  b2FixtureDef def;
  def.shape = &shape;
  def.isSensor = true;
  addFixture(player.body, def, 3, 0x2, 0xFFFFFFFF);
  // One tiny step lets Box2D find the overlap with the platform before the player can fall
  // noticeably.
  world.Step(0.0001f, 1, 1);
  applyPlatformContacts(player);
  EXPECT_EQ(p.touchingPlayerId, 7);
  p.draw(gameClocks.gameClock, 1);  // the vent
  p.draw(gameClocks.gameClock, 1);  // the platform, sinking
  EXPECT_LT(p.bob, 0);
  EXPECT_DOUBLE_EQ(p.standTime, gameClocks.gameClock);
}

TEST_F(WindObjects, AWindPlatformDrawsInItsOwnColoursOnlyInStageSeven) {
  // Runs when the test is left, so the stage id set in the loop does not reach other tests.
  const platform_testing::AtScopeEnd cleanUp([&] { runStages.stageRecords[0] = {}; });
  for (const int stage : {7, 12}) {
    runStages.stageRecords[0].stageId = stage;
    WindPlat p(1, platEntry(2, 2000, 0));
    p.draw(gameClocks.gameClock, 1);  // the vent
    p.draw(gameClocks.gameClock, 1);  // the platform
    const int shift = stage == 7 ? 1 : 0;
    EXPECT_EQ(static_cast<Vent&>(*p.drawable).drawShifts, std::vector<int>{shift}) << stage;
    EXPECT_EQ(static_cast<Vent&>(*p.platformDrawable).drawShifts, std::vector<int>{shift}) << stage;
    EXPECT_EQ(drawState.colorShift, 0) << "the shift ends with the draw";
  }
}

TEST_F(WindObjects, UpwardWindClimbsThroughWideRoomsOnly) {
  Room wide, narrow;
  wide.column = 1, wide.row = 2, wide.width = 2, wide.height = 1;
  Upwind wind(&wide);
  EXPECT_FLOAT_EQ(wind.left, 30);
  EXPECT_FLOAT_EQ(wind.right, 90);
  EXPECT_FLOAT_EQ(wind.top, 72);
  EXPECT_EQ(wind.getPosition(), b2Vec2(60, 60));
  wind.update(300);
  ASSERT_EQ(wind.streaks.size(), 1u);
  // The new streak starts at 48 - 12 and already climbs in the update that spawned it.
  EXPECT_FLOAT_EQ(wind.streaks[0].y, 48 - 12 + 25 * gameClocks.frameStep / 1000);
  Upwind none(nullptr);  // without a room its area is empty
  EXPECT_EQ(none.left, none.right);
  none.update(300);
  EXPECT_TRUE(none.streaks.empty());
  // A streak fades in below the room and is gone 12 above it.
  wind.streaks = {{40, 42}, {40, 50}, {40, 78}};
  wind.draw(300, 1);
  wind.streaks = {{40, 84.5f}};
  // 84.5 is past 72 + 12. The call comes just 10 ms after the spawn at 300, too soon for a new
  // streak to fill the list again.
  wind.update(310);
  EXPECT_TRUE(wind.streaks.empty());
}
}  // namespace

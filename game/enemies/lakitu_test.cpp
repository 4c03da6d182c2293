/*
 * Tests the rail rider in the world that EnemyWorld sets up, mostly by calling think, act and draw
 * by hand with a clock the tests advance themselves. The rail reaches a rider through two globals
 * that its first draw copies, so a test sets them before that draw. Shots are counted from the
 * growth of pendingEnemyShots, and recording drawables put into the rider's slots show what was
 * drawn or played. Physics is stepped only where movement or contact is under test.
 */
#include "game/enemies/lakitu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/core/sound_system.h"
#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"
#include "game/objects/bullet.h"
#include "game/objects/bullet_rules.h"
#include "game/world/player.h"

namespace {

using enemy_testing::EnemyWorld;
using enemy_testing::RecordingDrawable;

class LakituTest : public EnemyWorld {
 protected:
  void TearDown() override {
    // The rail globals outlive a test, so they are cleared or the next rider would copy them.
    lakituRailStart = lakituRailEnd = 0;
    EnemyWorld::TearDown();
  }
  Lakitu& rider(std::int16_t level = 0, bool fromNetwork = false, float x = 10, float y = 15) {
    auto* l = keep(new Lakitu(x, y, 3, 3, 0.1f, level, fromNetwork));
    l->setup();
    return *l;
  }
  // Runs think and act at the target for a time in frames.
  void ride(Lakitu& l, b2Vec2 target, double ms) {
    // No physics step runs here: think changes the velocity, but the body moves only where think
    // itself sets its position at a rail end. The clock advances before each think, so a ride of
    // 100 ms ends at least 100 ms later.
    for (double t = 0; t < ms; t += gameClocks.frameStep) {
      gameClocks.gameClock += gameClocks.frameStep;
      l.think(target.x, target.y, gameClocks.gameClock);
      l.act(target.x, target.y, gameClocks.gameClock);
    }
  }
  static RecordingDrawable* record(std::unique_ptr<spineDraw::GameDrawable>& slot) {
    auto art = std::make_unique<RecordingDrawable>();
    // The slot owns the recorder; the raw pointer is good only while the slot keeps it.
    RecordingDrawable* raw = art.get();
    slot = std::move(art);
    return raw;
  }
};

TEST_F(LakituTest, ItsBodyHealthAndGuard) {
  for (const std::int16_t level : {0, 1}) {
    Lakitu& l = rider(level);
    EXPECT_EQ(l.kind, 102);
    EXPECT_EQ(l.unitRank, 2);
    EXPECT_EQ(l.maxHp, 8000 + 5000 * level);
    EXPECT_TRUE(l.invulnerable);
    EXPECT_TRUE(l.fixedDamage) << "armoured";
    EXPECT_DOUBLE_EQ(l.lingerTime, 15000);
    EXPECT_DOUBLE_EQ(l.throwDelay, 3000);
    int hurt = 0, sensor = 0;
    for (const b2Fixture* f = l.body->GetFixtureList(); f; f = f->GetNext()) {
      EXPECT_EQ(fixtureKind(f), 1);
      if (f->IsSensor()) {
        sensor += fixtureMask(f) == 0x10u;
      } else {
        hurt += fixtureMask(f) == 0x8u && fixtureGroup(f) == 5;
      }
    }
    // Tens count the solid fixture and units the sensor, so 11 means exactly one of each.
    EXPECT_EQ(hurt * 10 + sensor, 11);
    EXPECT_EQ(l.animationName(), "idle");
  }
  EXPECT_TRUE(rider(0, false).trackPending);
  EXPECT_FALSE(rider(0, true).trackPending);
}

TEST_F(LakituTest, ItStandsStillUntilActivatedThenRidesWithItsSound) {
  Lakitu& l = rider();
  lakituRailStart = 5, lakituRailEnd = 40;
  l.draw(gameClocks.gameClock, 1);
  // A push given while asleep, which think must cancel.
  l.body->SetLinearVelocity(b2Vec2(3, 1));
  ride(l, {20, 5}, 5000);
  EXPECT_EQ(l.velocity(), b2Vec2(0, 0));
  EXPECT_EQ(l.actionRequest, 0);
  EXPECT_EQ(l.attachedSound, 0);
  l.activate();
  EXPECT_TRUE(l.awakened);
  EXPECT_NE(l.attachedSound, 0);
  EXPECT_DOUBLE_EQ(l.getActionTime(), gameClocks.gameClock);
  ride(l, {20, 5}, 100);
  EXPECT_GT(l.velocity().x, 0);  // springing towards x 22
}

TEST_F(LakituTest, StatesAndLifecycle) {
  Lakitu& l = rider();
  RecordingDrawable* art = record(l.drawable);
  lakituRailStart = 5, lakituRailEnd = 40;
  currentLevel.levelNumber = 1;
  l.draw(gameClocks.gameClock, 1);
  l.activate();
  // The rider is at y 15, more than 2 above 5, so it picks the lob.
  const b2Vec2 below{10, 5};
  std::size_t shots = pendingEnemyShots.size();
  // Counts the shots since the last call and moves the mark, so calling it twice in one check
  // would lose shots.
  const auto newShots = [&] {
    const std::size_t n = pendingEnemyShots.size() - shots;
    shots = pendingEnemyShots.size();
    return n;
  };
  const auto state = [&]() -> std::string {
    if (l.lobArmed) return "lob armed";
    if (l.boltArmed) return "volley armed";
    return "riding";
  };
  // The rows share one rider and run on from each other, so each duration counts from the clock
  // the row before left. 2990 ms stays just under throwDelay and 20 more pass it; 480 ms stays
  // under the 500 ms tell and 40 more pass it.
  enemy_testing::expectStates(
      state,
      {
          {"within 3000 ms of waking", [&] { ride(l, below, 2990); }, "riding",
           [&] { return newShots() == 0; }},
          {"past 3000 ms, the player below: arms a lob and tells", [&] { ride(l, below, 20); }, "lob armed",
           [&] { return art->current == "throwtell" && l.tellStart > gameClocks.gameClock - 20; }},
          {"500 ms of tell", [&] { ride(l, below, 480); }, "lob armed", [&] { return newShots() == 0; }},
          {"past 500 ms: three bombs", [&] { ride(l, below, 40); }, "riding",
           [&] { return newShots() == 3 && art->current == "throw" && soundQueued(Lakitu::kThrowSound); }},
          {"3000 ms later, the player level: arms a volley",
           [&] {
             ride(l, {l.x() - 2, l.y()}, 3020);
           },
           "volley armed", [&] { return art->current == "throwtell"; }},
          {"the sheet reaches its throw early: three bolts at once",
           [&] {
             // think takes the throw animation as the end of the tell, so one frame is enough
             // without the 500 ms.
             art->current = "throw";
             ride(l, {l.x() - 2, l.y()}, 17);
           },
           "riding", [&] { return newShots() == 3; }},
      });
}

TEST_F(LakituTest, ItNeverThrowsAtAPlayer8OrMoreToItsRightEvenPinnedAtTheRailEnd) {
  Lakitu& l = rider(0, false, 20);
  lakituRailStart = 5, lakituRailEnd = 20;
  l.draw(gameClocks.gameClock, 1);
  l.activate();
  const std::size_t before = pendingEnemyShots.size();
  // 20 > 28.5 - 8 is false, so think does not arm, however long the ride.
  ride(l, {28.5f, 5}, 10000);
  EXPECT_NEAR(l.x(), 20, 0.3f);
  EXPECT_EQ(pendingEnemyShots.size(), before);
  EXPECT_FALSE(l.lobArmed || l.boltArmed);
}

// Outside the theme whose gate gives the rail its right end, the rail has
// only its start: the Lakitu rides after the player instead of jumping to x 0.
TEST_F(LakituTest, ARailWithoutItsRightEndHoldsOnlyItsStart) {
  Lakitu& l = rider(0, false, 10);
  lakituRailStart = 10, lakituRailEnd = 0;
  l.draw(gameClocks.gameClock, 1);
  l.activate();
  // Rides one frame at a time and steps the physics after it, so the velocity from think really
  // moves the body.
  const auto rideMoving = [&](b2Vec2 target, double ms) {
    for (double t = 0; t < ms; t += gameClocks.frameStep) {
      ride(l, target, gameClocks.frameStep);
      physicsWorld->Step(static_cast<float>(gameClocks.frameStep / 1000), 8, 3);
    }
  };
  rideMoving({30, 5}, 2000);
  EXPECT_GT(l.x(), 15);  // springing towards x 32
  // The target lies far left of the start, so the spring keeps pulling past it and only the hold
  // at trackStart stops the rider.
  rideMoving({-20, 5}, 6000);
  EXPECT_NEAR(l.x(), 10, 0.3f);  // held at the rail's start
}

// act is called with a request set by hand, so neither the wait nor the tell is involved. The last
// two targets lie so far off that each bomb would exceed 20: from x 10 to 90 the middle one would
// fly at about 22.
TEST_F(LakituTest, OneProjectileAtLevelNumber0OrLessElseThreeAndLobsCappedAt20Across) {
  const struct {
    int levelNumber;
    std::int32_t request;
    b2Vec2 target;
    std::size_t count;
  } cases[] = {{0, Lakitu::kLob, {12, 5}, 1},   {-1, Lakitu::kVolley, {12, 20}, 1},
               {1, Lakitu::kLob, {12, 5}, 3},   {2, Lakitu::kVolley, {12, 20}, 3},
               {1, Lakitu::kLob, {90, -60}, 3}, {1, Lakitu::kLob, {-70, -60}, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.levelNumber << " " << c.request << " " << c.target.x);
    currentLevel.levelNumber = c.levelNumber;
    Lakitu& l = rider();
    const std::size_t before = pendingEnemyShots.size();
    l.actionRequest = c.request;
    l.act(c.target.x, c.target.y, gameClocks.gameClock);
    const auto made = shotsSince(before);
    ASSERT_EQ(made.size(), c.count);
    for (sBullet* b : made) {
      if (c.request == Lakitu::kLob) {
        EXPECT_EQ(b->kind, Lakitu::kBomb);
        EXPECT_LE(std::abs(b->velocity().x), 20);
        EXPECT_FLOAT_EQ(b->velocity().y, 5);
      } else {
        EXPECT_EQ(b->kind, Lakitu::kBolt);
        EXPECT_NEAR(b->velocity().Length(), 15, 1e-4);
        // The outer bolts lean 30 degrees, which leaves 15 * cos 30, about 13, upward.
        EXPECT_GE(b->velocity().y, 15 * std::cos(3.14159265 / 6) - 1e-3);
      }
    }
  }
}

TEST_F(LakituTest, TheRailIsDrawnOnlyOnceKnownAndFadesFrom10To15sAfterDeath) {
  Lakitu& host = rider();
  RecordingDrawable* tiles = record(host.tileDrawable);
  // No rail yet: nothing drawn.
  host.draw(gameClocks.gameClock, 1);
  host.draw(gameClocks.gameClock, 1);
  EXPECT_EQ(tiles->draws, 0);
  // Set too late for the first rider, whose first draw already took the zeros, so a new one is
  // made.
  lakituRailStart = 5.5f, lakituRailEnd = 12.25f;
  Lakitu& later = rider();
  RecordingDrawable* laterTiles = record(later.tileDrawable);
  later.draw(gameClocks.gameClock, 1);
  EXPECT_EQ(laterTiles->draws, 6);      // every whole unit of 6.75
  later.draw(gameClocks.gameClock, 1);  // the body's turn
  EXPECT_EQ(laterTiles->draws, 6);
  // The line carries the rail once; a client learns it from there.
  const std::string line = later.writeSync();
  EXPECT_NE(line.find(" 1 550 1225"), std::string::npos) << line;
  EXPECT_NE(later.writeSync().find(" 0 0 0"), std::string::npos);
  Lakitu& client = rider(0, true);
  RecordingDrawable* clientTiles = record(client.tileDrawable);
  // The globals still hold a rail, but a network copy does not read them, so nothing is drawn.
  client.draw(gameClocks.gameClock, 1);
  EXPECT_EQ(clientTiles->draws, 0);
  // readSync moves a cursor through writable text, so it gets a copy without the line's leading
  // part.
  std::string copy = line.substr(line.find(' ', 4) + 1);
  char* cursor = copy.data();
  client.readSync(&cursor);
  EXPECT_FLOAT_EQ(client.trackStart, 5.5f);
  EXPECT_FLOAT_EQ(client.trackEnd, 12.25f);
  client.draw(gameClocks.gameClock, 1);  // the body's turn
  client.draw(gameClocks.gameClock, 1);
  EXPECT_EQ(clientTiles->draws, 6);
  // After death the rail stays for 10 s and fades out over 5.
  later.dead = true;
  // An invisible rider draws its rail on every call, so each row below needs one draw.
  later.visible = false;
  later.deathTime = gameClocks.gameClock;
  const struct {
    double after;
    float alpha;
  } fades[] = {{9000, 1}, {10000, 1}, {12500, 0.5f}, {15000, 0}, {16000, 0}};
  for (const auto& f : fades) {
    later.draw(later.deathTime + f.after, 1);
    EXPECT_NEAR(laterTiles->drawnAlpha, f.alpha, 1e-4) << f.after;
  }
}

TEST_F(LakituTest, ItDropsPickup5FiveToTenTimesThenPickup7) {
  Lakitu& l = rider();
  l.dropSeed = 4;
  const auto drops = l.getDrops({});
  ASSERT_EQ(drops.size(), 10u);
  EXPECT_EQ(std::count(drops.begin(), drops.end(), 5), 9);
  EXPECT_EQ(drops.back(), 7);
  l.limitDrops = true;
  EXPECT_EQ(l.getDrops({}), (std::vector<std::int32_t>{7}));
}

TEST_F(LakituTest, TheFirstStrikeTakesItsGuardAndRestartsTheTellTheSecondKillsIt) {
  Lakitu& l = rider();
  // Needed first: a sleeping rider's think returns before it looks at struck.
  l.activate();
  l.strike();
  EXPECT_FALSE(l.fixedDamage);
  EXPECT_FALSE(l.invulnerable);
  EXPECT_TRUE(l.struck);
  EXPECT_GT(l.hp, 0);
  l.think(0, 0, gameClocks.gameClock + 5);
  EXPECT_FALSE(l.struck);
  EXPECT_DOUBLE_EQ(l.tellStart, gameClocks.gameClock + 5);
  l.strike();
  EXPECT_EQ(l.hp, -1);
}

// A player's shot that strikes the rider: armoured it takes nothing; once a
// pendulum took the armour the shot's whole damage counts, not a fixed 100.
TEST_F(LakituTest, PlayerShotsHurtItOnlyOnceAPendulumTookItsArmour) {
  sPlayer shooter(physicsWorld, 0, 0, 0.1f, 1, -1, 0);
  const struct {
    const char* what;
    int strikes;
    std::int64_t taken;
  } cases[] = {{"armoured", 0, 0}, {"after the first strike", 1, 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Lakitu& l = rider(1);
    l.activate();
    for (int i = 0; i < c.strikes; ++i) l.strike();
    sBullet shot(physicsWorld, &shooter, 14, -1, 0, gameClocks.gameClock);
    ASSERT_TRUE(shot.body);
    ASSERT_EQ(shot.attackPower, 1000);
    shot.body->SetTransform(l.getPosition(), 0);
    // A tiny step lets the physics find the contact while hardly moving either body; the rule is
    // then run by hand.
    physicsWorld->Step(0.0001f, 1, 1);
    bulletContactRule(shot);
    EXPECT_TRUE(shot.dead) << "the shot ends at the rider";
    EXPECT_EQ(l.maxHp - l.hp, c.taken);
    l.body->SetTransform(b2Vec2(-100, -100), 0);  // out of the next case's way
  }
}

// Its draw replays an animation the skeleton ran on into, as the other riders do.
TEST_F(LakituTest, ItsDrawReplaysTheAnimationTheSkeletonRanInto) {
  Lakitu& l = rider();
  RecordingDrawable* art = record(l.drawable);
  art->tracks[0] = 3;
  // The first draw is the rail's turn, so the body's art may need a second one.
  for (int i = 0; i < 2 && art->draws == 0; ++i) l.draw(gameClocks.gameClock, 1);
  ASSERT_EQ(art->draws, 1);
  EXPECT_EQ(l.animationIndex, 3);
  EXPECT_EQ(art->played, std::vector<int>{3});
}

}  // namespace

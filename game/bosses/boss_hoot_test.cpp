/*
 * Drives one owl through its perches, attacks, intro, death and sync line by calling think, act
 * and draw by hand with chosen clock times. Since the clock is an argument, delays are tested by
 * adding milliseconds to gameClock without waiting. Fields such as lastDropTime are pushed into
 * the future to silence attacks a test is not about. The perch list is static, so the fixture
 * empties it around each test.
 */
#include "game/bosses/boss_hoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "game/bosses/boss_conventions.h"
#include "game/core/game_globals.h"
#include "game/core/test_support.h"
#include "game/enemies/enemy_test_support.h"
#include "game/enemies/tornado_shot.h"
#include "game/fx/fx.h"
#include "game/render/drawable.h"

namespace {

class BossHootTest : public enemy_testing::EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    BossHoot::perchPoints.clear();
  }
  // Perches, the health flag and the music progress outlive the owl, so they are reset here for
  // the tests that follow.
  void TearDown() override {
    BossHoot::perchPoints.clear();
    reducedBossHealth = false;
    musicProgress.bossProgress = 0;
    EnemyWorld::TearDown();
  }
  // With placed false the owl adds its own spawn point as a perch; with true the list holds just
  // what the test adds.
  BossHoot& boss(float x = 10, float y = 10, bool placed = false) {
    auto* b = keep(new BossHoot(159, x, y, 4.5f, 4.5f, {0.1, placed ? 1.0 : 0.0}));
    b->setup();
    return *b;
  }
  static std::string name(BossHoot& b) { return b.drawable ? b.drawable->currentAnimationName() : ""; }
  // Effects stay in the list between steps, so tests that run several rounds compare counts before
  // and after.
  int effects(int fxId) const {
    int n = 0;
    for (sObj* o : worldLists.effectsFront)
      if (auto* f = dynamic_cast<FX*>(o); f && f->effectId == fxId) ++n;
    return n;
  }
};

TEST_F(BossHootTest, AFlyingSensorOctagonWithTheOwlsOwnHealthRule) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced);
    reducedBossHealth = reduced;
    currentLevel.levelNumber = 6;
    BossHoot& b = boss();
    const int s = bossDifficulty() + currentLevel.bossStepBonus;
    const double d = bossDifficulty();
    const double l = d <= 4 ? 1 : 1 + 0.4 * (d - 4);
    EXPECT_NEAR(static_cast<double>(b.maxHp), (s * 0.5 * (reduced ? 0.75 : 0.5) + 1) * 15000 * l, 1.0);
    EXPECT_EQ(b.kind, 159);
    EXPECT_EQ(b.unitRank, 3);
    EXPECT_DOUBLE_EQ(b.actionDelay(), 4000 / (s * 0.125 + 1));
    EXPECT_EQ(b.lingerTime, 60000);
    const b2Fixture* f = b.body->GetFixtureList();
    ASSERT_NE(f, nullptr);
    // A single fixture shows that the octagon replaced the base class's shape and was not added
    // beside it.
    EXPECT_EQ(f->GetNext(), nullptr);
    EXPECT_TRUE(f->IsSensor());
    EXPECT_EQ(fixtureKind(f), 1);
    EXPECT_EQ(fixtureMask(f), 2059u);
    EXPECT_EQ(static_cast<const b2PolygonShape*>(f->GetShape())->m_count, 8);
    EXPECT_EQ(b.body->GetGravityScale(), 0);
    EXPECT_EQ(name(b), "flyidle");
    EXPECT_EQ(b.getDrops({}), std::vector<std::int32_t>{852});
  }
}

// The points go in out of order to show the sorting. The first owl is flagged and leaves the count
// at 2; the second adds its spawn point at x = 25, which must land between the other two.
TEST_F(BossHootTest, PerchesAreSortedByXAndThePlacementFlagAddsNone) {
  BossHoot::addPerchPoint(30, 5);
  BossHoot::addPerchPoint(20, 8);
  boss(10, 10, true);
  EXPECT_EQ(BossHoot::perchPoints.size(), 2u);
  boss(25, 10);
  ASSERT_EQ(BossHoot::perchPoints.size(), 3u);
  EXPECT_EQ(BossHoot::perchPoints[0].x, 20);
  EXPECT_EQ(BossHoot::perchPoints[1].x, 25);
  EXPECT_EQ(BossHoot::perchPoints[2].x, 30);
  EXPECT_GE(BossHoot::perchPoints.capacity(), 40u);
}

// Each row puts the owl on a perch, sets its health and asks for one decision. The values lie just
// either side of the mark: on perch 2 of 4 the mark is 2 / 4, so 0.51 stays and 0.49 leaves.
TEST_F(BossHootTest, ItLeavesPerchHWhenHealthFirstDropsBelowNMinusHOverN) {
  // Four perches rising to the right: it leaves perch 0 at once, then perch
  // h below (4 - h) / 4 of its health.
  const struct {
    int perch;
    double health;  // of the maximum
    bool leaves;
  } cases[] = {
      {0, 1.0, true},   {1, 0.76, false}, {1, 0.74, true},
      {2, 0.51, false}, {2, 0.49, true},  {3, 0.01, false},  // the last perch is final
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.perch) + " at " + std::to_string(c.health));
    BossHoot::perchPoints.clear();
    // Placed with the flag, so its spawn point does not become a fifth perch and move the marks.
    BossHoot& b = boss(0, 0, true);
    for (int i = 0; i < 4; ++i) BossHoot::addPerchPoint(10.0f * i, 5.0f * i);
    b.perchIndex = c.perch;
    b.hp = static_cast<std::int64_t>(c.health * static_cast<double>(b.maxHp));
    b.think(100, 100, gameClocks.gameClock);
    EXPECT_EQ(b.leaving, c.leaves);
  }
  // The unflagged owl adds its spawn point, giving a list of one. Then 0 < n - 1 is false, and
  // even health 1 does not make it leave.
  BossHoot::perchPoints.clear();
  BossHoot& lone = boss();
  lone.hp = 1;
  lone.think(100, 100, gameClocks.gameClock);
  EXPECT_FALSE(lone.leaving);  // with one perch it never moves
}

TEST_F(BossHootTest, TheFlightTakesOffAfter500MsAndArrivesByGreaterXOrY) {
  BossHoot& b = boss(0, 0);
  BossHoot::addPerchPoint(12, 9);
  // One point below the maximum is enough to raise the music; at full health the owl would leave
  // perch 0 without doing so.
  b.hp = b.maxHp - 1;
  enemy_testing::expectStates(
      [&] { return name(b); },
      {
          {"perch 0 is left at once", [&] { b.think(100, 100, gameClocks.gameClock); }, "flyidle",
           [&] { return b.leaving && musicProgress.bossProgress == 1 && b.musicRaised; }},
          {"the draw makes it invulnerable for the frame", [&] { b.draw(gameClocks.gameClock, 1); },
           "flyidle", [&] { return b.invulnerable; }},
          {"take-off after 500 ms", [&] { b.think(100, 100, gameClocks.gameClock + 501); }, "flyactive",
           [&] {
             return b.flying && !b.invulnerable && soundQueued(466) &&
                    std::abs(b.flightVelocity.Length() - 30) < 1e-3;
           }},
      });
  // Past the target in x: placed on it at once.
  b.setPositionXY(12.5f, 5);
  // At 12.5 the owl is past the target's x of 12 but below its y of 9. One coordinate is enough
  // for arrival, and the snap then corrects both.
  b.think(100, 100, gameClocks.gameClock + 520);
  EXPECT_FALSE(b.flying);
  EXPECT_EQ(b.perchIndex, 1);
  EXPECT_NEAR(b.x(), 12, 1e-4);
  EXPECT_NEAR(b.y(), 9, 1e-4);
  EXPECT_EQ(name(b), "flyidle");
  // A perch lower and to the left is reached at once.
  BossHoot::perchPoints.clear();
  BossHoot& c = boss(20, 20);
  BossHoot::addPerchPoint(5, 5);
  // The new point sorts in front of the spawn point, which moves to index 1. The test therefore
  // sets the index and the flight by hand.
  ASSERT_EQ(BossHoot::perchPoints[1].x, 20);
  c.perchIndex = 0;
  c.flying = true;
  // From (20, 20) neither coordinate is past 21, so the flight goes on; with the target at 5 both
  // are past it and the same position counts as arrival.
  c.flightTarget = {21, 21};
  c.think(100, 100, gameClocks.gameClock);
  EXPECT_TRUE(c.flying);  // still short of it
  c.flightTarget = {5, 5};
  c.think(100, 100, gameClocks.gameClock);
  EXPECT_FALSE(c.flying);
  EXPECT_NEAR(c.x(), 5, 1e-4);
}

// With target and position equal there is no direction, so the velocity is zero and neither
// coordinate can pass the target. Arrival then rests on the distance being under the small
// tolerance.
TEST_F(BossHootTest, APerchWhereItAlreadyIsIsReachedAtOnceAndTheFightGoesOn) {
  BossHoot& b = boss(10, 10);
  BossHoot::addPerchPoint(b.x(), b.y());  // a marker on the owl's own spawn point
  ASSERT_EQ(BossHoot::perchPoints.size(), 2u);
  b.think(100, 100, gameClocks.gameClock);
  ASSERT_TRUE(b.leaving);
  // It takes off with nowhere to fly and is there in the same step.
  b.think(100, 100, gameClocks.gameClock + 501);
  EXPECT_EQ(b.flightVelocity, b2Vec2(0, 0));
  EXPECT_TRUE(soundQueued(466));
  EXPECT_FALSE(b.flying);
  EXPECT_EQ(b.perchIndex, 1);
  EXPECT_EQ(name(b), "flyidle");
  // On its last perch it attacks again: a near target gets the feather tell.
  b.pendingAction = 0;
  b.setActionTime(-1e9);
  b.think(b.x() + 5, b.y(), gameClocks.gameClock + 600);
  EXPECT_EQ(b.pendingAction, 1);
}

// Leaving is forced with a single perch, so index 0 + 1 is already past the end. The index must
// stay where it was.
TEST_F(BossHootTest, ATakeOffPastTheLastPerchIsRefusedWithALogLine) {
  zarn::testing::LogCapture log;
  BossHoot& b = boss();
  b.leaving = true;
  b.leaveTime = 0;
  b.think(100, 100, gameClocks.gameClock);
  EXPECT_TRUE(b.flying);
  EXPECT_EQ(b.perchIndex, 0);
  const auto lines = log.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "ERROR: BossHoot cp out of index"), lines.end());
}

// Level 8 is the exception in both tables, so 7 and 9 are checked on either side of it.
TEST_F(BossHootTest, DropIntervalsAndFeatherFansByLevel) {
  const struct {
    int level;
    double interval;
    std::size_t fan;
  } cases[] = {{1, 1000, 1}, {2, 1000, 1}, {3, 750, 1}, {4, 750, 1}, {5, 500, 3},
               {7, 500, 3},  {8, 400, 5},  {9, 500, 3}, {12, 500, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    currentLevel.levelNumber = c.level;
    BossHoot& b = boss();
    EXPECT_EQ(b.dropInterval, c.interval);
    // Shots and flashes from earlier rows are still in the lists, so the row counts from here.
    const std::size_t shots = pendingEnemyShots.size();
    const int flashes = effects(138);
    b.pendingAction = BossHoot::kFeathers;
    b.featherPending = true;
    // With the target straight below, the middle shot has no sideways speed, while one turned by
    // 10 degrees has about 12 x 0.17 = 2.1. That is how the loop tells the faster shot from the
    // rest.
    b.act(10, 0, gameClocks.gameClock);  // the target straight below
    const auto fired = shotsSince(shots);
    ASSERT_EQ(fired.size(), c.fan);
    EXPECT_EQ(effects(138) - flashes, static_cast<int>(c.fan));
    for (const sBullet* s : fired) {
      EXPECT_EQ(s->kind, 224);
      const float speed = s->velocity().Length();
      const bool middle = std::abs(s->velocity().x) < 1e-3;
      EXPECT_NEAR(speed, middle ? 15 : 12, 1e-3);
    }
    EXPECT_FALSE(b.featherPending);
    EXPECT_EQ(b.getActionTime(), gameClocks.gameClock);
    EXPECT_EQ(name(b), "feathershotintro");
  }
}

// Plays one timeline: feather tell at t0, fan at 501, lightning tell at 600, strike at 1601. The
// fan adds one shot at this level and the strike nine, which makes the ten counted at the end. At
// 5000 the next lightning is still blocked, since it has to wait until after 1601 + 5000 = 6601.
TEST_F(BossHootTest, TheAttackStatesNearAndFar) {
  BossHoot& b = boss(10, 10);
  const double t0 = gameClocks.gameClock;
  b.setActionTime(t0 - 2000);
  b.lastDropTime = t0 + 1e6;  // no drops in this table
  const std::size_t before = pendingEnemyShots.size();
  // Runs think and then act with the same clock and returns the action in between, because act
  // clears it.
  auto step = [&](float tx, float ty, double at) {
    b.think(tx, ty, at);
    const int pending = b.pendingAction;
    b.act(tx, ty, at);
    return pending;
  };
  int last = 0;
  enemy_testing::expectStates(
      [&] { return name(b); },
      {
          {"near: the feather tell", [&] { last = step(15, 10, t0); }, "feathershottell",
           [&] { return last == 1 && b.featherPending && soundQueued(471); }},
          {"the tell holds for 500 ms", [&] { last = step(15, 10, t0 + 400); }, "feathershottell",
           [&] { return last == 0; }},
          {"then the fan", [&] { last = step(15, 10, t0 + 501); }, "feathershotintro",
           [&] { return last == 2 && pendingEnemyShots.size() == before + 1; }},
          {"far: the lightning tell", [&] { last = step(40, 10, t0 + 600); }, "calllightningtellintro",
           [&] { return last == 10 && b.lightningX.size() == 3 && effects(349) == 15 && soundQueued(469); }},
          {"the strike after 1000 ms", [&] { last = step(40, 10, t0 + 1601); }, "calllightning",
           [&] { return last == 11 && pendingEnemyShots.size() == before + 10; }},
          {"no new lightning for 5000 ms", [&] { last = step(40, 10, t0 + 5000); }, "calllightning",
           [&] { return last == 0; }},
      });
  // The random shift is 0 to 4 on top of -2, so a column can be at most 2 away from its centre at
  // 31, 40 or 49.
  for (std::size_t g = 0; g < 3; ++g) {
    const float centre = 40 + 9.0f * (static_cast<float>(g) - 1);
    EXPECT_GE(b.lightningX[g], centre - 2);
    EXPECT_LE(b.lightningX[g], centre + 2);
  }
  // Skips the feather shot fired earlier. The nine strikes are grouped by column, so i / 3 gives
  // the column and i % 3 the height within it.
  const auto strike = shotsSince(before + 1);
  ASSERT_EQ(strike.size(), 9u);
  for (std::size_t i = 0; i < 9; ++i) {
    EXPECT_NE(dynamic_cast<TornadoShot*>(strike[i]), nullptr);
    EXPECT_NEAR(strike[i]->x(), b.lightningX[i / 3], 1e-4);
    const float dy = std::array<float, 3>{0, 16.5f, -16.5f}[i % 3];
    EXPECT_NEAR(strike[i]->y(), 10 + dy, 1e-4);
  }
}

// Feathers and lightning are blocked by times in the future, which leaves the drop as the one
// possible choice. The random part is 0 to 29, so from a target at 40 the start lies between 45
// and 74.
TEST_F(BossHootTest, TheDropShotFallsDiagonallyAboveTheTarget) {
  BossHoot& b = boss(10, 10);
  b.setActionTime(gameClocks.gameClock + 1e6);
  b.lastLightningTime = gameClocks.gameClock + 1e6;
  b.think(40, 0, gameClocks.gameClock);
  ASSERT_EQ(b.pendingAction, BossHoot::kDrop);
  const std::size_t before = pendingEnemyShots.size();
  b.act(40, 0, gameClocks.gameClock);
  const auto shot = shotsSince(before);
  ASSERT_EQ(shot.size(), 1u);
  EXPECT_EQ(shot[0]->kind, 223);
  EXPECT_GE(shot[0]->x(), 45);
  EXPECT_LE(shot[0]->x(), 74);
  EXPECT_NEAR(shot[0]->y(), 20, 1e-4);
  EXPECT_NEAR(shot[0]->velocity().Length(), 5, 1e-3);
  EXPECT_LT(shot[0]->velocity().x, 0);
  EXPECT_LT(shot[0]->velocity().y, 0);
  EXPECT_EQ(b.lastDropTime, gameClocks.gameClock);
  // One millisecond short of the interval no new drop is due.
  b.think(40, 0, gameClocks.gameClock + b.dropInterval - 1);
  EXPECT_EQ(b.pendingAction, 0);
}

TEST_F(BossHootTest, IntroHitsAndTheDeathFall) {
  BossHoot& b = boss();
  EXPECT_TRUE(b.startIntro());
  EXPECT_FALSE(b.startIntro());
  EXPECT_EQ(name(b), "calllightning");
  EXPECT_FALSE(b.introFinished());
  // The owl has to be stepped here because the intro ends when the art moves on, not after a set
  // time.
  run(b, {10, 10}, 1500);  // the sheet chains the call back to idle
  EXPECT_TRUE(b.introFinished());
  EXPECT_EQ(b.introState, 2);
  b.onEvent(3);
  EXPECT_EQ(name(b), "hit");
  EXPECT_TRUE(soundQueued(465));
  b.dead = true;
  b.deathTime = gameClocks.gameClock;
  b.beginDeath();
  EXPECT_EQ(name(b), "deathhit");
  EXPECT_EQ(b.stateClock, gameClocks.gameClock);
  // The fall waits until more than 1000 ms after deathTime, so 900 changes nothing and 1100 starts
  // it.
  b.draw(gameClocks.gameClock + 900, 1);
  EXPECT_FALSE(b.deathFall);
  b.draw(gameClocks.gameClock + 1100, 1);
  EXPECT_TRUE(b.deathFall);
  EXPECT_EQ(name(b), "deathfall");
  EXPECT_EQ(fixtureMask(b.body->GetFixtureList()), 2059u + 16);
  EXPECT_NEAR(b.velocity().y, -15, 1e-4);
  // Called directly, as there is no ground in this test to make the contact.
  b.landDeath();
  EXPECT_TRUE(soundQueued(236));
  EXPECT_FALSE(b.deathFall);
  EXPECT_EQ(name(b), "deathland");
  EXPECT_EQ(b.velocity().y, 0);
}

// The exact text is checked as well as the round trip, because swapping two fields in both writer
// and reader would still read back correctly.
TEST_F(BossHootTest, TheSyncLineRoundTripsEachFieldOnce) {
  BossHoot& host = boss(12, 7);
  host.facing = 3.14159265f;
  host.playAnimationByName("feathershottell");
  host.angle = 2.5f;
  host.syncFlagA = true;
  host.reserved[4] = 9;
  const std::string line = host.writeSync();
  EXPECT_EQ(line, "pse " + std::to_string(host.unitNumber) +
                      " 12.0000 7.0000 1 feathershottell 2.5000 1 0 0 0 0 0 9");
  EXPECT_EQ(host.reserved[4], 0);  // cleared after writing
  BossHoot& peer = boss(0, 0);
  // Cuts off the tag and the unit number: position 4 is the first digit, so the next space found
  // ends the number. Reading starts at the x position.
  std::string rest = line.substr(line.find(' ', 4) + 1);
  char* cursor = rest.data();
  peer.readSync(&cursor);
  EXPECT_EQ(peer.facing, host.facing);
  EXPECT_EQ(name(peer), "feathershottell");
  EXPECT_EQ(peer.angle, 2.5f);
  EXPECT_TRUE(peer.syncFlagA);
  EXPECT_EQ(peer.reserved[4], 9);
}

}  // namespace

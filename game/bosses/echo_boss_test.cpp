/*
 * Drives the echo boss by hand through think and act at chosen clock times, then checks the
 * states, velocities, shots, sounds and sync text that come out. The fixture puts the arena room's
 * origin at (30, 0) and gives the boss fixed bounds, so expected coordinates can be plain numbers.
 * Many cases write the boss's fields to place it in a state, then call think, which leaves a code
 * in pendingAction, or act, which carries that code out. The clock, the level and the shot list
 * are globals, so shots are counted from a size noted beforehand.
 */
#include "game/bosses/echo_boss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "game/bosses/arena_test_support.h"
#include "game/bosses/boss_conventions.h"
#include "game/core/game_globals.h"
#include "game/fx/fx.h"
#include "game/objects/bullet.h"
#include "game/render/drawable.h"

namespace {

// Facing is compared with this value by exact equality, so it has to round to the same float as
// the boss's own half turn.
constexpr float kPi = 3.14159265f;

class BossEchoTest : public arena_testing::ArenaWorld {
 protected:
  void SetUp() override {
    ArenaWorld::SetUp();
    // The arena room one column in: its origin is (30, 0).
    arena->column = 1;
    roomGrid.clear();
    roomGrid.show({1, 0, 1, 2, arena});
  }
  // The health switch is a global that one case sets, so it is put back here before the next case
  // builds a boss.
  void TearDown() override {
    reducedBossHealth = false;
    ArenaWorld::TearDown();
  }
  // The bounds are left 49, top 46, right 70 and bottom 27, with y growing upwards. They are
  // filled in before setup runs.
  BossEcho& echo(float x = 40, float y = 27) {
    auto* b = keep(new BossEcho(158, x, y, 3, 3, {0.1}));
    b->arena[0] = 30 + 19, b->arena[1] = 46, b->arena[2] = 30 + 40, b->arena[3] = 27;
    b->setup();
    return *b;
  }
  static std::string anim(BossEcho& b) { return b.drawable ? b.drawable->currentAnimationName() : ""; }
  // Collects distinct masks, so fixtures with the same mask count once; the number of fixtures
  // cannot be read from the result.
  static std::set<std::uint32_t> masks(const BossEcho& b) {
    std::set<std::uint32_t> out;
    for (const b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext()) out.insert(fixtureMask(f));
    return out;
  }
  // A fight already past its intro, waiting for the first switch.
  BossEcho& fighting() {
    BossEcho& b = echo();
    b.hp = b.maxHp;  // the bar has filled
    // Ten seconds back is longer than both the 2000 ms action delay and the 1000 ms teleport, so
    // the very next think may switch state.
    b.setActionTime(gameClocks.gameClock - 10000);
    b.stateClock = gameClocks.gameClock - 10000;
    return b;
  }
};

TEST_F(BossEchoTest, HealthDelayFixturesAndTheRollLimitByDifficulty) {
  const struct {
    int level;
    bool reduced;
    int rollLimit;
  } cases[] = {{1, false, 5}, {2, false, 7}, {5, true, 7}, {6, false, 15}, {9, false, 15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // The level and the health switch must be set before the boss is built, because its health and
    // roll limit are already fixed when echo() returns.
    currentLevel.levelNumber = c.level;
    reducedBossHealth = c.reduced;
    BossEcho& b = echo();
    const int d = bossDifficulty();
    // Difficulties up to 4 leave the health unscaled; above that each step adds 0.4, so 6 gives a
    // factor of 1.8.
    const double l = d <= 4 ? 1 : 1 + 0.4 * (d - 4);
    EXPECT_NEAR(static_cast<double>(b.maxHp),
                ((d + currentLevel.bossStepBonus) * 0.5 * (c.reduced ? 0.25 : 0.5) + 1) * 30000 * l, 1.0);
    EXPECT_EQ(b.rollLimit, c.rollLimit);
  }
  BossEcho& b = echo();
  EXPECT_EQ(b.kind, 158);
  EXPECT_EQ(b.unitRank, 3);
  EXPECT_DOUBLE_EQ(b.actionDelay(), 2000);
  EXPECT_EQ(b.lingerTime, 7000);
  EXPECT_EQ(masks(b), (std::set<std::uint32_t>{2072, 2, 16}));
  int sensors = 0;
  for (const b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext()) sensors += f->IsSensor();
  EXPECT_EQ(sensors, 2);
  EXPECT_EQ(b.body->GetGravityScale(), 0);
  EXPECT_EQ(anim(b), "introsleep");
  EXPECT_EQ(b.getDrops({}), std::vector<std::int32_t>{852});
  EXPECT_EQ(b.state, 0);
  EXPECT_EQ(b.nextState, 1);
  EXPECT_TRUE(b.done);
  EXPECT_EQ(b.side, BossEcho::kFloor);
}

TEST_F(BossEchoTest, TheIntroSleepsNudgesWakesRubsAndGetsUp) {
  BossEcho& b = echo();
  ASSERT_TRUE(b.startIntro());
  EXPECT_TRUE(soundQueued(426));
  std::vector<std::string> shown;
  bool finished = false;
  double waited = 0;
  // The cap of 20 seconds ends the loop if the intro never finishes; the assertion after it then
  // reports the failure.
  while (!finished && waited < 20000) {
    gameClocks.gameClock += gameClocks.frameStep;
    waited += gameClocks.frameStep;
    // Nothing draws the boss here, so its animation has to be advanced by hand or the chained
    // animations would never follow.
    b.drawable->update(gameClocks.gameClock);
    finished = b.introFinished();
    // Only changes are recorded, so an animation that lasts many frames appears once, while a
    // return to the sleep appears again.
    if (shown.empty() || shown.back() != anim(b)) shown.push_back(anim(b));
  }
  ASSERT_TRUE(finished);
  EXPECT_EQ(b.introState, 2);
  // The sheet chains the wake-up into the rub and the get-up into idle.
  const std::vector<std::string> expected = {
      "introsleep", "intronudge", "introsleep", "introwakeup", "introwakeuptransitiontorub",
      "introrub",   "introgetup", "idle"};
  EXPECT_EQ(shown, expected);
  // The waits alone add up to 7000 ms, so a shorter intro would have skipped one of them.
  EXPECT_GT(waited, 2000 + 1000 + 2000 + 2000);
}

TEST_F(BossEchoTest, TheNormalCycle) {
  BossEcho& b = fighting();
  const float tx = 40, ty = 30;
  int code = 0;
  // Think comes before act, since act carries out the code that think has just left; the other way
  // round each action would come a frame late.
  auto frame = [&](double ms) {
    gameClocks.gameClock += ms;
    b.think(tx, ty, gameClocks.gameClock);
    code = b.act(tx, ty, gameClocks.gameClock);
  };
  int previousSide = b.side;
  // The steps add up from the switch: 260 ms is past a quarter of the 1000 ms teleport, 760 ms
  // past three quarters and 1020 ms past its end. The mask is 0 in between, so the hidden boss
  // collides with nothing until it re-emerges.
  enemy_testing::expectStates(
      [&] { return std::to_string(b.state) + "/" + std::to_string(b.nextState); },
      {
          {"the first switch: a teleport to another side", [&] { frame(1); }, "1/0",
           [&] {
             return b.side != previousSide && soundQueued(417) && b.teleportStarted == 1 &&
                    (b.teleportPoint - b2Vec2(tx, ty)).Length() > 3;
           }},
          {"state 1 becomes a teleport: gone after a quarter", [&] { frame(260); }, "3/0",
           [&] { return b.teleportPhase == 1 && masks(b) == std::set<std::uint32_t>{0}; }},
          {"re-emerges on the point", [&] { frame(500); }, "3/0",
           [&] {
             return b.teleportPhase == 2 && masks(b) == std::set<std::uint32_t>{2074} && soundQueued(425) &&
                    (b.getPosition() - b.teleportPoint).Length() < 1e-3;
           }},
          {"done after the whole second", [&] { frame(260); }, "3/0", [&] { return b.done; }},
          {"the first summon is chosen", [&] { frame(501); }, "3/5", [&] { return b.summoned; }},
      });
  // The switch waits for the action delay and the teleport time.
  b.setActionTime(gameClocks.gameClock);
  frame(1000);
  EXPECT_EQ(b.state, 3);
  // The first 1000 ms stay within the 2000 ms delay; this step brings the total to 2001 ms, just
  // past it.
  frame(1001);
  EXPECT_EQ(b.state, BossEcho::kWave);
  EXPECT_EQ(anim(b), "wavesummonintro");
  EXPECT_TRUE(soundQueued(160));
  frame(501);
  EXPECT_EQ(code, 194);
  EXPECT_EQ(anim(b), "wavesummonexit");
  EXPECT_EQ(b.childCount, 2);
  EXPECT_TRUE(soundQueued(413));
  // After a summon, a roll or a teleport at even odds.
  std::set<int> next;
  // The choice is random, so it is drawn 40 times; at even odds, missing one of the two results
  // has a chance of about one in 550 billion.
  for (int i = 0; i < 40; ++i) {
    // Clearing the next state makes think choose again; a state already chosen would only wait for
    // its switch.
    b.nextState = 0;
    b.stateClock = gameClocks.gameClock - 1000;
    b.think(tx, ty, gameClocks.gameClock);
    next.insert(b.nextState);
  }
  EXPECT_EQ(next, (std::set<int>{3, 4}));
}

TEST_F(BossEchoTest, AfterATeleportASlamOnFloorOrCeilingAndAThrowOnAWall) {
  for (int side = 0; side < 4; ++side) {
    SCOPED_TRACE(side);
    BossEcho& b = fighting();
    b.state = BossEcho::kTeleport;
    b.nextState = 0;
    b.setActionTime(gameClocks.gameClock);  // the switch waits
    b.summoned = true;
    b.side = side;
    b.think(40, 30, gameClocks.gameClock);
    // Sides 2 and 3 are the ceiling and the floor, so the comparison separates them from the two
    // walls.
    EXPECT_EQ(b.nextState, side >= 2 ? BossEcho::kSlam : BossEcho::kThrow);
  }
}

// Each row starts at (40, 30). Rolls to the right and up end on the bounds, 70 and 46, while those
// to the left and down stop one unit inside them, at 50 and 28. The coordinate along the side is
// kept, and the side changes as soon as the roll starts.
TEST_F(BossEchoTest, WavesAndRollsBySide) {
  const struct {
    int side;
    std::vector<std::int32_t> waves;
    b2Vec2 velocity, target;
    int newSide;
  } cases[] = {
      {0, {0, 2}, {10, 0}, {70, 30}, 1},
      {1, {1, 3}, {-10, 0}, {50, 30}, 0},
      {2, {0, 1}, {0, -10}, {40, 28}, 3},
      {3, {2, 3}, {0, 10}, {40, 46}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    BossEcho& b = echo(40, 30);
    b.side = c.side;
    b.pendingAction = BossEcho::kSummonRelease;
    EXPECT_EQ(b.act(0, 0, gameClocks.gameClock), 194);
    EXPECT_EQ(b.waves, c.waves);
    EXPECT_EQ(b.childValues, c.waves);
    b.pendingAction = BossEcho::kRollStart;
    b.act(0, 0, gameClocks.gameClock);
    EXPECT_EQ(anim(b), "rollintro");
    EXPECT_NEAR(b.rollVelocity.x, c.velocity.x, 1e-4);
    EXPECT_NEAR(b.rollVelocity.y, c.velocity.y, 1e-4);
    EXPECT_NEAR(b.rollTarget.x, c.target.x, 1e-4);
    EXPECT_NEAR(b.rollTarget.y, c.target.y, 1e-4);
    EXPECT_EQ(b.side, c.newSide);
    // The roll sound may be attached to the boss or queued, and either one counts.
    EXPECT_EQ(b.attachedSound != 0 || soundQueued(421), true);
  }
}

TEST_F(BossEchoTest, TheRageHalvesDamageQuartersTheDelayAndEndsAfterTheRollLimit) {
  // Level 1 gives the lowest roll limit, 5, which the loop further down relies on.
  currentLevel.levelNumber = 1;
  BossEcho& b = fighting();
  ASSERT_EQ(b.rollLimit, 5);
  b.state = BossEcho::kWave;
  b.nextState = 0;
  b.setActionTime(gameClocks.gameClock);  // the switch waits
  // The two health values lie just either side of the 60 % threshold: at 61 % an ordinary next
  // state is chosen, at 59 % the rage begins.
  b.hp = static_cast<std::int64_t>(0.61 * static_cast<double>(b.maxHp));
  b.think(40, 30, gameClocks.gameClock);
  EXPECT_FALSE(b.rageActive);
  EXPECT_NE(b.nextState, 0);
  b.nextState = 0;
  b.hp = static_cast<std::int64_t>(0.59 * static_cast<double>(b.maxHp));
  b.think(40, 30, gameClocks.gameClock);
  EXPECT_TRUE(b.rageActive);
  EXPECT_EQ(b.rageChange, 1);
  EXPECT_FLOAT_EQ(b.damageReduction, 0.5f);
  EXPECT_DOUBLE_EQ(b.actionDelay(), 500);
  EXPECT_EQ(b.teleportDuration, 500);
  EXPECT_EQ(b.nextState, BossEcho::kTeleport);
  // In the rage a teleport is followed by a roll at twice the speed.
  b.nextState = 0;
  b.state = BossEcho::kTeleport;
  b.think(40, 30, gameClocks.gameClock);
  EXPECT_EQ(b.nextState, BossEcho::kRoll);
  b.side = BossEcho::kFloor;
  b.pendingAction = BossEcho::kRollStart;
  b.act(40, 30, gameClocks.gameClock);
  // An ordinary roll moves at 10, so the doubled speed from floor to ceiling is 20.
  EXPECT_NEAR(b.rollVelocity.y, 20, 1e-4);
  // Each roll that ends counts; the fifth ends the rage.
  for (int roll = 1; roll <= 5; ++roll) {
    SCOPED_TRACE(roll);
    EXPECT_TRUE(b.rageActive);
    // State, done flag and clock are set again on each pass, so every think sees a running roll
    // that has timed out and ends it.
    b.state = BossEcho::kRoll;
    b.done = false;
    b.stateClock = gameClocks.gameClock - 6000;  // past the roll's time limit
    b.think(40, 30, gameClocks.gameClock);
    EXPECT_EQ(anim(b), "rolloutro");
    EXPECT_TRUE(soundQueued(422));
    EXPECT_EQ(b.nextState, BossEcho::kTeleport);
  }
  EXPECT_FALSE(b.rageActive);
  EXPECT_EQ(b.rageChange, 2);
  EXPECT_EQ(b.damageReduction, 0);
  EXPECT_DOUBLE_EQ(b.actionDelay(), 1000);  // half the start: quartered, then doubled
  EXPECT_EQ(b.teleportDuration, 1000);
  EXPECT_FALSE(b.summoned);  // the next teleport leads to a new summon
  // With the summoned flag cleared by the end of the rage, a finished teleport chooses the wave
  // again rather than a slam or a throw.
  b.state = BossEcho::kTeleport;
  b.nextState = 0;
  b.stateClock = gameClocks.gameClock - 1000;
  b.think(40, 30, gameClocks.gameClock);
  EXPECT_EQ(b.nextState, BossEcho::kWave);
  EXPECT_TRUE(b.rageTriggered);  // once per fight
}

TEST_F(BossEchoTest, ARollEndsPastItsTargetOnTheTarget) {
  BossEcho& b = echo(40, 30);
  b.side = BossEcho::kLeft;
  b.pendingAction = BossEcho::kRollStart;
  b.act(0, 0, gameClocks.gameClock);
  b.state = BossEcho::kRoll;
  b.done = false;
  b.think(0, 0, gameClocks.gameClock);
  EXPECT_NEAR(b.velocity().x, 10, 1e-4);
  EXPECT_FALSE(b.done);
  // A tenth of a unit short of the target at 70 already ends the roll, and the boss is then placed
  // exactly on 70.
  b.setPositionXY(69.9f, 30);
  b.think(0, 0, gameClocks.gameClock);
  EXPECT_TRUE(b.done);
  EXPECT_NEAR(b.x(), 70, 1e-4);
  EXPECT_EQ(b.velocity().x, 0);
  EXPECT_EQ(b.angle, -90);  // now on the right wall
  EXPECT_EQ(b.facing, 0);
}

TEST_F(BossEchoTest, TheSlamRisesHangsFallsAndDropsRocksInFiveOfSixColumns) {
  BossEcho& b = echo(40, 27);
  b.state = BossEcho::kSlam;
  b.done = false;
  b.pendingAction = BossEcho::kSlamStart;
  b.act(40, 30, gameClocks.gameClock);
  EXPECT_EQ(anim(b), "groundslamjumptell");
  b.think(40, 30, gameClocks.gameClock);
  EXPECT_FALSE(b.slamStarted);  // the tell plays out first
  // Switching to another animation stands for the end of the tell, which the slam waits for before
  // it rises.
  b.playAnimationByName("idle");
  const double t0 = gameClocks.gameClock;
  b.think(40, 30, t0);
  EXPECT_TRUE(b.slamStarted);
  EXPECT_NEAR(b.velocity().y, 15, 1e-3);
  b.think(40, 30, t0 + 250);
  // The rise slows evenly over 500 ms: halfway, at 250 ms, half of the starting 15 is left, and at
  // 600 ms the boss hangs still.
  EXPECT_NEAR(b.velocity().y, 7.5, 1e-3);
  b.think(40, 30, t0 + 600);
  EXPECT_EQ(b.velocity().y, 0);
  EXPECT_EQ(anim(b), "groundslamfall");
  b.think(40, 30, t0 + 1100);
  EXPECT_NEAR(b.velocity().y, -30, 1e-3);
  b.think(40, 30, t0 + 1300);
  EXPECT_EQ(b.pendingAction, BossEcho::kSlamLand);
  EXPECT_EQ(anim(b), "groundslamland");
  EXPECT_TRUE(b.done);
  // The columns are shuffled at random, so the landing is repeated 20 times and each time only the
  // rocks added since the noted size are looked at.
  for (int round = 0; round < 20; ++round) {
    const std::size_t before = pendingEnemyShots.size();
    b.pendingAction = BossEcho::kSlamLand;
    b.act(40, 30, gameClocks.gameClock);
    const auto rocks = shotsSince(before);
    ASSERT_EQ(rocks.size(), 5u);
    std::set<int> columns;
    for (const sBullet* r : rocks) {
      EXPECT_EQ(r->kind, 275);
      const float offset = r->x() - 30;
      EXPECT_GE(offset, 19);
      EXPECT_LE(offset, 42);
      EXPECT_NEAR(r->y(), 45, 1e-4);
      // The cast applies before the division, so whole units are grouped by four: an offset of
      // 30.7 gives 11 and then column 2. Offsets from 19 to 42 give columns 0 to 5.
      columns.insert(static_cast<int>(offset - 19) / 4);
    }
    EXPECT_EQ(columns.size(), 5u);  // one of the six shuffled columns stays unused
  }
  EXPECT_TRUE(soundQueued(416));
}

TEST_F(BossEchoTest, TheThrowLobsFourBulletsAroundTheAim) {
  BossEcho& b = echo(40, 27);
  const std::size_t before = pendingEnemyShots.size();
  b.pendingAction = BossEcho::kThrowShot;
  b.act(50, 27, gameClocks.gameClock);
  const auto shots = shotsSince(before);
  ASSERT_EQ(shots.size(), 4u);
  // The flight time is 31.5 / 23.52, about 1.34, so covering 10 units takes a speed of about 7.47.
  // The four offsets spread this to about -0.53, 3.47, 11.47 and 15.47.
  const float t = (27 + 1.5f - 27 + 30) / 23.52f, vx = 10 / t;
  const float offsets[] = {-8, -4, 4, 8};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(shots[i]->kind, 273);
    EXPECT_NEAR(shots[i]->velocity().x, vx + offsets[i], 1e-3);
    EXPECT_NEAR(shots[i]->velocity().y, 15, 1e-3);
  }
  EXPECT_TRUE(soundQueued(390));
  EXPECT_NEAR(b.aimOffset.y, 1.5f, 1e-6);
  // A target 31.5 units above gives no flight time: the lob stays finite.
  b.pendingAction = BossEcho::kThrowShot;
  // Raising the target by 31.5 makes the numerator 28.5 - 58.5 + 30 = 0, so a plain division by
  // the flight time would give an infinite speed.
  b.act(50, 27 + 31.5f, gameClocks.gameClock);
  EXPECT_TRUE(std::isfinite(pendingEnemyShots.back()->velocity().x));
}

TEST_F(BossEchoTest, TeleportPointsLieOnAnotherSideAwayFromTheTarget) {
  // Side and point are drawn at random, so 50 fresh bosses are tried, each starting from the
  // floor.
  for (int i = 0; i < 50; ++i) {
    BossEcho& b = fighting();
    const int before = b.side;
    b.think(60, 35, gameClocks.gameClock);
    ASSERT_EQ(b.pendingAction, BossEcho::kTeleportStart);
    // The new side is set as soon as the teleport is chosen, before the boss has moved.
    EXPECT_NE(b.side, before);
    const b2Vec2 p = b.teleportPoint;
    switch (b.side) {
      case 0: EXPECT_EQ(p.x, 49); break;
      case 1: EXPECT_EQ(p.x, 70); break;
      case 2: EXPECT_EQ(p.y, 46); break;
      default: EXPECT_EQ(p.y, 27); break;
    }
    EXPECT_GT((p - b2Vec2(60, 35)).Length(), 3);
    b.act(60, 35, gameClocks.gameClock);
    EXPECT_NE(dynamic_cast<FX*>(worldLists.effectsFront.back()), nullptr);
  }
  // An arena of one point right on the target: the draws stop after 100.
  BossEcho& tiny = fighting();
  tiny.arena[0] = tiny.arena[2] = 60;
  tiny.arena[1] = tiny.arena[3] = 35;
  // Every draw gives the same point at distance 0, which can never be more than 3 away, so only
  // the cap on draws lets think return.
  tiny.think(60, 35, gameClocks.gameClock);
  EXPECT_EQ(tiny.teleportPoint, b2Vec2(60, 35));
}

TEST_F(BossEchoTest, OrientationBySideAndTheDeath) {
  // Both walls use the same turn and differ only in facing; floor and ceiling differ only in the
  // vertical flip.
  const struct {
    int side;
    float angle, facing;
    bool flip;
  } cases[] = {{0, -90, kPi, false}, {1, -90, 0, false}, {2, 0, 0, true}, {3, 0, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    BossEcho& b = echo();
    b.side = c.side;
    b.orient();
    EXPECT_EQ(b.angle, c.angle);
    EXPECT_EQ(b.facing, c.facing);
    EXPECT_EQ(b.verticalFlip, c.flip);
    EXPECT_EQ(b.orientationChanged, 1);
  }
  BossEcho& b = echo();
  b.side = 0;
  b.dead = true;
  b.deathTime = gameClocks.gameClock;
  b.beginDeath();
  EXPECT_EQ(anim(b), "deathintro");
  // Dying on the left wall puts the boss back on the floor, upright, before the death animations
  // go on.
  EXPECT_EQ(b.side, 3);
  EXPECT_EQ(b.angle, 0);
  b.draw(gameClocks.gameClock + 2100, 1);
  EXPECT_EQ(anim(b), "deathtransition");
}

TEST_F(BossEchoTest, TheSyncLineRoundTripsEachFieldOnce) {
  BossEcho& host = echo(45, 30);
  host.side = 0;
  host.orient();
  host.teleportStarted = 1;
  host.rageChange = 1;
  host.playAnimationByName("rollintro");
  const std::string line = host.writeSync();
  // After the turn come the two draw flags and four one-time fields: teleport, orientation, side
  // and rage. Side 0, the left wall, looks the same as a cleared field, so the orientation flag
  // before it carries the news.
  EXPECT_EQ(line,
            "pse " + std::to_string(host.unitNumber) + " 45.0000 30.0000 1 rollintro -90.0000 0 0 1 1 0 1");
  const std::string again = host.writeSync();
  EXPECT_EQ(again.substr(again.size() - 8), " 0 0 0 0");  // each flag sent once
  BossEcho& peer = echo(0, 0);
  // The search starts after the four characters of the tag, so it finds the space behind the unit
  // number; readSync expects its cursor on the x coordinate.
  std::string rest = line.substr(line.find(' ', 4) + 1);
  char* cursor = rest.data();
  peer.readSync(&cursor);
  EXPECT_EQ(peer.facing, kPi);
  EXPECT_EQ(anim(peer), "rollintro");
  EXPECT_EQ(peer.angle, -90);
  EXPECT_TRUE(peer.remoteFade);
  // The peer began on the floor, side 3, so a 0 here shows that the side was really taken over
  // from the line.
  EXPECT_EQ(peer.side, 0);
  EXPECT_TRUE(peer.rageActive);
}

}  // namespace
